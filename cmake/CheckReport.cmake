# The end of a source check run by `cmake -P`: fails with its findings under
# their heading and with the lines of its list that no longer apply, else
# touches the check's stamp.
function(kerav_check_report heading found list_file stale)
  set(problems)
  if(found)
    list(REMOVE_DUPLICATES found)
    list(JOIN found "\n  " shown)
    list(APPEND problems "${heading}:\n  ${shown}")
  endif()
  if(stale)
    list(JOIN stale "\n  " shown)
    list(APPEND problems "Remove from ${list_file}:\n  ${shown}")
  endif()
  # Lines of the check's lists read without their reason (the list readers
  # collect them).
  if(kerav_unreasoned)
    list(REMOVE_DUPLICATES kerav_unreasoned)
    list(JOIN kerav_unreasoned "\n  " shown)
    list(APPEND problems "Every line of a list gives its reason:\n  ${shown}")
  endif()
  if(problems)
    list(JOIN problems "\n" shown)
    message(FATAL_ERROR "${shown}")
  endif()
  if(KERAV_STAMP)
    file(TOUCH ${KERAV_STAMP})
  endif()
endfunction()
