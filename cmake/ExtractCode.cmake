# Writes the C++ blocks of the Markdown file PAGE, one after another, to OUTPUT. A block marked
# "cpp main" holds a program's main, and is written only WITH_MAIN.
if(WITH_MAIN)
  set(opening [[^```cpp( main)?$]])
else()
  set(opening [[^```cpp$]])
endif()
string(CONCAT script "/" "${opening}" [[/,/^```$/{/^```/!p}]])
execute_process(COMMAND sed -E -n "${script}" "${PAGE}" OUTPUT_FILE "${OUTPUT}"
                COMMAND_ERROR_IS_FATAL ANY)
