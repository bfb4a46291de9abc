# The box tests press keys and read the keyboard focus, which belong to the foreground
# window of the one shared desktop: no other test may open windows beside them.
if(msgbox_tests_TESTS)
  set_tests_properties(${msgbox_tests_TESTS} PROPERTIES RUN_SERIAL TRUE)
endif()
