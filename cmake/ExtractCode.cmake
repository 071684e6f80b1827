# Writes the code blocks of the Markdown file PAGE whose info string matches MARKS, one after
# another, to OUTPUT. MARKS is an extended regular expression, "cpp" unless given. The client
# guide's program ends with a block marked "cpp main" and its module with one marked "cpp module";
# what only the tests use is marked "cpp test", and the project of both "cmake".
if(NOT DEFINED MARKS)
  set(MARKS cpp)
endif()
string(CONCAT script "/^```(" "${MARKS}" [[)$/,/^```$/{/^```/!p}]])
execute_process(COMMAND sed -E -n "${script}" "${PAGE}" OUTPUT_FILE "${OUTPUT}"
                COMMAND_ERROR_IS_FATAL ANY)
