# The form storage on a real window: needs an X display and a window manager
# (frames, maximize, minimize), so the test starts Xvfb and openbox itself
# when no display is set, and takes the display lock of the ui tests.
add_executable(tariff_form_storage_test form_storage_test.cpp)
set_target_properties(tariff_form_storage_test PROPERTIES AUTOMOC ON)
target_link_libraries(tariff_form_storage_test PRIVATE
  tariff_form_storage tariff_testing Qt6::Test)
add_test(NAME tariff_form_storage_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/../../scripts/with-display
          $<TARGET_FILE:tariff_form_storage_test> -platform xcb)
set_tests_properties(tariff_form_storage_test PROPERTIES
  LABELS ui RESOURCE_LOCK display TIMEOUT 180)
