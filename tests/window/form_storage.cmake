# The form storage on a real window: needs an X display and a window manager
# (frames, maximize, minimize), so the test starts Xvfb and openbox itself
# when no display is set, and takes the display lock of the ui tests.
add_library(tariff_form_storage_test_case STATIC form_storage_test_case.cpp)
target_link_libraries(tariff_form_storage_test_case PUBLIC
  tariff_form_storage tariff_testing Qt6::Test)
set_target_properties(tariff_form_storage_test_case PROPERTIES AUTOMOC ON)
foreach(test form_storage_test form_storage_placement_test)
  add_executable(tariff_${test} ${test}.cpp)
  set_target_properties(tariff_${test} PROPERTIES AUTOMOC ON)
  target_link_libraries(tariff_${test} PRIVATE tariff_form_storage_test_case)
  add_test(NAME tariff_${test}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/../../scripts/with-display
            $<TARGET_FILE:tariff_${test}> -platform xcb)
  set_tests_properties(tariff_${test} PROPERTIES
    LABELS ui RESOURCE_LOCK display TIMEOUT 180)
endforeach()
