# main window tests

# Drives one main window with its own settings folder and Russian separators.
add_library(tariff_form_driver STATIC form_driver.cpp)
target_link_libraries(tariff_form_driver PUBLIC tariff_window Qt6::Test)
set_target_properties(tariff_form_driver PROPERTIES AUTOMOC ON)

tariff_ui_test(main_window_layout_test main_window_layout_test.cpp)
tariff_ui_test(main_window_fields_test main_window_fields_test.cpp)
tariff_ui_test(main_window_commands_test main_window_commands_test.cpp)
foreach(test main_window_layout_test main_window_fields_test main_window_commands_test)
  target_link_libraries(${test} PRIVATE tariff_form_driver)
endforeach()
target_link_libraries(main_window_fields_test PRIVATE tariff_testing_qt)
target_link_libraries(main_window_commands_test PRIVATE tariff_testing_qt)
target_compile_definitions(main_window_commands_test PRIVATE
  TARIFF_RESULTS_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/../data/results")

tariff_ui_test(main_window_settings_test main_window_settings_test.cpp)
target_link_libraries(main_window_settings_test PRIVATE tariff_form_driver tariff_testing_qt)
target_compile_definitions(main_window_settings_test PRIVATE
  TARIFF_WINDOW_DATA="${CMAKE_CURRENT_SOURCE_DIR}/../data/window")
