# Core and net must link without the ui library: every object of theirs goes
# into one program, so a call to anything only a higher library defines
# fails this link.
set(kerav_link_check_main ${CMAKE_BINARY_DIR}/link_check/main.cpp)
if(NOT EXISTS ${kerav_link_check_main})
  file(WRITE ${kerav_link_check_main} "int main() { return 0; }\n")
endif()
add_executable(kerav_link_check_core_net ${kerav_link_check_main})
target_link_libraries(kerav_link_check_core_net PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:kerav_net> $<TARGET_FILE:kerav_core> $<TARGET_FILE:kerav_platform>
  -Wl,--no-whole-archive kerav_net)
set_target_properties(kerav_link_check_core_net PROPERTIES AUTOMOC OFF)

# The same for ui: every object of it links without people, the features and
# the app, so a shared widget cannot call up into them (the application
# object among them).
add_executable(kerav_link_check_ui ${kerav_link_check_main})
target_link_libraries(kerav_link_check_ui PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:kerav_ui> -Wl,--no-whole-archive kerav_ui)
set_target_properties(kerav_link_check_ui PROPERTIES AUTOMOC OFF)
