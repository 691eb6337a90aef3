# numeric field, separators and grid tests

# The widget tests link the widgets library alone, so they neither wait for
# nor break on the main window.
function(tariff_widgets_ui_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tariff_widgets Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  add_test(NAME ${name} COMMAND ${name} -platform xcb)
  set_tests_properties(${name} PROPERTIES LABELS ui RESOURCE_LOCK display TIMEOUT 180)
endfunction()

# The window of three fields each numeric field test starts from.
add_library(tariff_numeric_edit_test_case STATIC numeric_edit_test_case.cpp)
target_link_libraries(tariff_numeric_edit_test_case PUBLIC tariff_widgets Qt6::Test)
set_target_properties(tariff_numeric_edit_test_case PROPERTIES AUTOMOC ON)
foreach(test numeric_edit_test numeric_edit_paste_test numeric_edit_leave_test)
  tariff_widgets_ui_test(${test} ${test}.cpp)
  target_link_libraries(${test} PRIVATE tariff_numeric_edit_test_case)
endforeach()
tariff_widgets_ui_test(result_grid_test result_grid_test.cpp)
tariff_widgets_ui_test(error_display_test error_display_test.cpp)

# Locale names to separators needs no display.
add_executable(separators_test separators_test.cpp)
target_link_libraries(separators_test PRIVATE tariff_widgets GTest::gtest_main)
gtest_discover_tests(separators_test TEST_PREFIX "window.")

# Qt's own texts in Russian, and nothing changed without the translation.
tariff_widgets_ui_test(qt_russian_test qt_russian_test.cpp)
target_link_libraries(qt_russian_test PRIVATE tariff_testing)
