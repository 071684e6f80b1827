# Writes the C++ blocks of the Markdown file PAGE, one after another, to OUTPUT.
execute_process(COMMAND sed -n [[/^```cpp$/,/^```$/{/^```/!p}]] "${PAGE}" OUTPUT_FILE "${OUTPUT}"
                COMMAND_ERROR_IS_FATAL ANY)
