# random input into the running main window

tariff_ui_test(monkey_test monkey_test.cpp)
target_link_libraries(monkey_test PRIVATE tariff_form_driver)
set_tests_properties(monkey_test PROPERTIES TIMEOUT 900)
