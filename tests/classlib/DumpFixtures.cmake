# Writes the JDK's reflection on the fixture classes to a file, failing when java does.
#     cmake -DJAVA=java -DDUMP=ReflectionDump.java -DCLASSES=dir -DOUTPUT=file -P DumpFixtures.cmake
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND ${JAVA} ${DUMP} dir ${CLASSES}
                OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "java ${DUMP} failed: ${status}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
