# The program's life as the system ends it: signals, broken pipes.

add_executable(ending_signals_test ending_signals_test.cpp)
target_link_libraries(ending_signals_test PRIVATE tariff_testing tariff_window_program Qt6::Test)
set_target_properties(ending_signals_test PROPERTIES AUTOMOC ON)
target_compile_definitions(ending_signals_test PRIVATE TARIFF_PROGRAM="$<TARGET_FILE:tariff>")
add_dependencies(ending_signals_test tariff)
add_test(NAME ending_signals_test COMMAND ending_signals_test)
set_tests_properties(ending_signals_test PROPERTIES LABELS ui RESOURCE_LOCK display TIMEOUT 180)

tariff_ui_test(broken_pipe_test broken_pipe_test.cpp)
target_link_libraries(broken_pipe_test PRIVATE tariff_form_driver tariff_testing)
