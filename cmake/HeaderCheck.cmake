# Every header must compile on its own: one tiny source per header, parsed
# alone by clang (-fsyntax-only) with nothing before it, so a header that
# forgets a Qt, standard or own include is caught.
find_program(KERAV_CLANGXX NAMES clang++ clang++-14 REQUIRED)
file(GLOB_RECURSE kerav_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/src/*.h)

# Carries the include folders and definitions of everything a header may use.
add_library(kerav_header_flags INTERFACE)
target_link_libraries(kerav_header_flags INTERFACE kerav_ui kerav_people kerav_analytics ${KERAV_FEATURE_TARGETS}
  kerav_app Qt6::WebEngineWidgets Qt6::Pdf PkgConfig::FFMPEG)
# The compiler's own folders stay out: naming /usr/include again breaks the C++
# library's #include_next.
set(dirs "$<FILTER:$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:kerav_header_flags,INTERFACE_INCLUDE_DIRECTORIES>>,EXCLUDE,^/usr/include(/x86_64-linux-gnu)?/?$>")
set(ours "$<FILTER:${dirs},INCLUDE,^${PROJECT_SOURCE_DIR}/>")
set(theirs "$<FILTER:${dirs},EXCLUDE,^${PROJECT_SOURCE_DIR}/>")
set(defs "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:kerav_header_flags,INTERFACE_COMPILE_DEFINITIONS>>")
set(flags -std=c++20 -fPIC -Wall -Wextra -Wno-unused-parameter "$<$<BOOL:${KERAV_WERROR}>:-Werror>"
  "$<$<BOOL:${ours}>:-I$<JOIN:${ours},$<SEMICOLON>-I>>"
  "$<$<BOOL:${theirs}>:-isystem$<JOIN:${theirs},$<SEMICOLON>-isystem>>"
  "$<$<BOOL:${defs}>:-D$<JOIN:${defs},$<SEMICOLON>-D>>")

set(dir ${CMAKE_BINARY_DIR}/header_check)
# What checks one header; the planted cases below run the same.
set(check_command ${KERAV_CLANGXX} ${flags} -fsyntax-only)

# A header whose own source includes it first is already compiled on its own
# by the build, after the libraries' precompiled header (KERAV_PCH_HEADERS);
# only the rest are parsed here. What the first ones name of that prefix is
# checked below (OwnIncludes.cmake) at a twentieth of a parse's cost. Sources
# are read when CMake runs, as on every fresh build.
set(kerav_checked_headers)
set(kerav_prefixed_headers)
foreach(header ${kerav_headers})
  string(REGEX REPLACE "\\.h$" ".cpp" source ${PROJECT_SOURCE_DIR}/src/${header})
  if(EXISTS ${source})
    file(STRINGS ${source} first_include REGEX "^#include" LIMIT_COUNT 1)
    if(first_include STREQUAL "#include \"${header}\"")
      list(APPEND kerav_prefixed_headers ${header})
      continue()
    endif()
  endif()
  list(APPEND kerav_checked_headers ${header})
endforeach()

set(stamps)
foreach(header ${kerav_checked_headers})
  string(MAKE_C_IDENTIFIER ${header} id)
  set(src ${dir}/${id}.cpp)
  set(stamp ${dir}/${id}.ok)
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${header}\"\n")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${check_command} ${src} -MD -MT ${stamp} -MF ${stamp}.d
    # touch itself: cmake -E touch costs 0.13 CPU-seconds a run, touch 0.02.
    COMMAND touch ${stamp}
    DEPFILE ${stamp}.d
    DEPENDS ${src}
    COMMENT "Checking that ${header} compiles on its own"
    COMMAND_EXPAND_LISTS VERBATIM)
  list(APPEND stamps ${stamp})
endforeach()
# The headers compiled after the prefix: include-what-you-use, once over
# them all (after the prefix, as the build reads them), tells the files
# declaring what each names; the files the preprocessor reaches from each
# alone must hold them (OwnIncludes.cmake). What each reaches comes from one
# preprocessor run over them all that prints every include with its depth,
# guarded ones too (clang -H -fshow-skipped-includes): a file's includes are
# the lines under its first entry, and a header reaches all they lead to
# (kerav_include_reach). A file reached only through a __has_include probe
# is no include and is not listed.
find_program(KERAV_IWYU NAMES include-what-you-use REQUIRED)
set(own_includes ${PROJECT_SOURCE_DIR}/cmake/OwnIncludes.cmake)
set(iwyu_mapping ${PROJECT_SOURCE_DIR}/cmake/iwyu-qt.imp)
file(GENERATE OUTPUT ${dir}/flags.rsp CONTENT "$<JOIN:${flags},\n>\n")
set(prefix_includes "")
foreach(include ${KERAV_PCH_HEADERS})
  string(APPEND prefix_includes "#include ${include}\n")
endforeach()
set(prefixed_source "${prefix_includes}")
set(prefixed_list "")
set(reach_source "")
foreach(header ${kerav_prefixed_headers})
  string(MAKE_C_IDENTIFIER ${header} id)
  string(APPEND reach_source "#include \"${header}\"\n")
  string(APPEND prefixed_source "#include \"${header}\"\n")
  string(APPEND prefixed_list "${PROJECT_SOURCE_DIR}/src/${header}|${dir}/${id}.reached\n")
endforeach()
file(CONFIGURE OUTPUT ${dir}/reach.cpp CONTENT "${reach_source}")
file(CONFIGURE OUTPUT ${dir}/prefixed.cpp CONTENT "${prefixed_source}")
file(CONFIGURE OUTPUT ${dir}/prefixed.list CONTENT "${prefixed_list}")
set(reach_stamp ${dir}/reach.stamp)
# The tree goes to the compiler's error output; a failed run shows the rest.
add_custom_command(OUTPUT ${reach_stamp}
  COMMAND sh -c [["$0" @"$1" -H -fshow-skipped-includes -E "$2" -o /dev/null -MD -MT "$3" -MF "$3.d" 2>"$4" || { grep -v '^[.]' "$4" >&2; exit 1; }]]
    ${KERAV_CLANGXX} ${dir}/flags.rsp ${dir}/reach.cpp ${reach_stamp} ${dir}/reach.tree
  COMMAND kerav_include_reach ${dir}/reach.tree ${dir}/prefixed.list
  COMMAND touch ${reach_stamp}
  DEPFILE ${reach_stamp}.d
  DEPENDS ${dir}/reach.cpp ${dir}/flags.rsp ${dir}/prefixed.list kerav_include_reach
  COMMENT "Listing what each header reaches"
  VERBATIM)
add_custom_command(OUTPUT ${dir}/prefixed.ok
  COMMAND ${CMAKE_COMMAND} -DIWYU=${KERAV_IWYU} -DFLAGS=${dir}/flags.rsp -DMAPPING=${iwyu_mapping}
    -DSOURCE=${dir}/prefixed.cpp -DHEADERS=${dir}/prefixed.list -DSTAMP=${dir}/prefixed.ok -P ${own_includes}
  DEPENDS ${reach_stamp} ${own_includes} ${iwyu_mapping} ${dir}/prefixed.cpp ${dir}/prefixed.list ${dir}/flags.rsp
  COMMENT "Checking that the headers include what they name"
  VERBATIM)
list(APPEND stamps ${dir}/prefixed.ok)
add_custom_target(kerav_header_check ALL DEPENDS ${stamps})

# The check itself: a header that forgets a Qt or a standard include fails.
if(KERAV_BUILD_TESTS)
  set(planted_QString "QString name;")
  set(expected_QString "unknown type name 'QString'")
  set(planted_vector "std::vector<int> values;")
  set(expected_vector "undeclared identifier 'std'|no template named 'vector'")
  foreach(name QString vector)
    set(planted ${dir}/planted_${name}.h)
    file(CONFIGURE OUTPUT ${planted} CONTENT "struct Planted\n{\n    ${planted_${name}}\n};\n")
    add_test(NAME header_check_forgotten_${name}
      COMMAND ${check_command} -x c++ ${planted}
      COMMAND_EXPAND_LISTS)
    set_tests_properties(header_check_forgotten_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected_${name}}")
  endforeach()
  # A header its own source includes first, naming what the prefix declares
  # (QString, std::function, and QUrl and QRegularExpression, which its Qt
  # headers reach) with no include: the preprocessor reaches nothing from it.
  set(planted ${dir}/planted_prefixed.h)
  file(CONFIGURE OUTPUT ${planted} CONTENT "#pragma once\nstruct Planted\n{\n    QString name;\n    std::function<void()> done;\n    QUrl where;\n    QRegularExpression pattern;\n};\n")
  file(CONFIGURE OUTPUT ${dir}/planted_prefixed.cpp CONTENT "${prefix_includes}#include \"${planted}\"\n")
  file(CONFIGURE OUTPUT ${dir}/planted_prefixed.reached CONTENT "${planted}\n")
  file(CONFIGURE OUTPUT ${dir}/planted_prefixed.list CONTENT "${planted}|${dir}/planted_prefixed.reached\n")
  add_test(NAME header_check_forgotten_behind_prefix
    COMMAND ${CMAKE_COMMAND} -DIWYU=${KERAV_IWYU} -DFLAGS=${dir}/flags.rsp -DMAPPING=${iwyu_mapping}
      -DSOURCE=${dir}/planted_prefixed.cpp -DHEADERS=${dir}/planted_prefixed.list -P ${own_includes})
  set_tests_properties(header_check_forgotten_behind_prefix PROPERTIES PASS_REGULAR_EXPRESSION
    "planted_prefixed.h: QRegularExpression [(]<qregularexpression.h>[)]\n[^\n]*: QString [(]<qstring.h>[)]\n[^\n]*: QUrl [(]<qurl.h>[)]\n[^\n]*: function [(]<functional>[)]")
  add_test(NAME header_check_reach COMMAND ${CMAKE_COMMAND} -DCXX=${KERAV_CLANGXX}
    -DREACH=$<TARGET_FILE:kerav_include_reach> -DWORK=${dir}/reach_test -P ${PROJECT_SOURCE_DIR}/cmake/tests/IncludeReachTest.cmake)
endif()

# A body the server keeps as HTML takes an Html, never a QString: each field
# given the typed text itself fails to compile, and compiles once the text
# goes through Html::typed. Markup is a literal: text made at run time is
# refused too.
if(KERAV_BUILD_TESTS)
  set(html_field_PublishVo "post.streamContent = BODY(typed);")
  set(html_field_MessageVo "message.sentBody = BODY(typed);")
  set(html_field_addComment "kerav::ServerProvider::addComment({}, {}, BODY(typed), {}, std::move(result));")
  set(expected_html_field_PublishVo "no viable overloaded '='")
  set(expected_html_field_MessageVo "no viable overloaded '='")
  set(expected_html_field_addComment "no viable conversion from 'const QString' to 'const kerav::Html'")
  set(html_field_markup "post.streamContent = kerav::Html::markup(MARKUP);")
  set(expected_html_field_markup "call to consteval function 'kerav::Html::Markup::Markup' is not a constant expression")
  set(html_fields PublishVo MessageVo addComment markup)
  foreach(name ${html_fields})
    set(planted ${dir}/planted_html_field_${name}.cpp)
    file(CONFIGURE OUTPUT ${planted} CONTENT "#include \"core/model/MessageVo.h\"
#include \"core/model/PublishVo.h\"
#include \"net/provider/ServerProviderComment.h\"

void planted(kerav::PublishVo &post, kerav::MessageVo &message, const QString &typed, kerav::WriteBlock result)
{
    ${html_field_${name}}
}
")
    add_test(NAME html_field_typed_${name}
      COMMAND ${check_command} -DBODY=kerav::Html::typed [[-DMARKUP="<hr>"]] ${planted}
      COMMAND_EXPAND_LISTS)
    add_test(NAME html_field_raw_${name}
      COMMAND ${check_command} -DBODY= "-DMARKUP=typed.toUtf8().constData()" ${planted}
      COMMAND_EXPAND_LISTS)
    set_tests_properties(html_field_raw_${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "${expected_html_field_${name}}")
  endforeach()
endif()

# Html::fromServer takes only what a reply reader gives: typed text, a
# ServerHtml made of it, an empty one made to be filled, or one with text
# appended, does not compile.
if(KERAV_BUILD_TESTS)
  set(planted ${dir}/planted_html_from_server.cpp)
  file(CONFIGURE OUTPUT ${planted} CONTENT "#include \"core/Html.h\"
#include \"core/model/MessageVo.h\"
#include \"net/ReplyFields.h\"

kerav::Html planted(const kerav::ReplyFields &in, const kerav::MessageVo &read, const QString &typed)
{
    return kerav::Html::fromServer(GIVEN);
}
")
  add_test(NAME html_from_server_read COMMAND ${check_command} -DGIVEN=read.strHtmlContent ${planted}
    COMMAND_EXPAND_LISTS)
  # Fields made anywhere, of typed text too, give no ServerHtml: only the
  # readers of the server's bodies read one.
  add_test(NAME html_from_server_fields COMMAND ${check_command} [[-DGIVEN=in.html("streamContent")]] ${planted}
    COMMAND_EXPAND_LISTS)
  set_tests_properties(html_from_server_fields PROPERTIES PASS_REGULAR_EXPRESSION
    "'html' is a private member of 'kerav::ReplyFields'")
  add_test(NAME html_from_server_typed COMMAND ${check_command} -DGIVEN=typed ${planted} COMMAND_EXPAND_LISTS)
  add_test(NAME html_from_server_made COMMAND ${check_command} "-DGIVEN=kerav::ServerHtml(typed)" ${planted}
    COMMAND_EXPAND_LISTS)
  set_tests_properties(html_from_server_typed PROPERTIES PASS_REGULAR_EXPRESSION
    "no viable conversion from 'const QString' to 'const kerav::ServerHtml'")
  add_test(NAME html_from_server_empty COMMAND ${check_command} "-DGIVEN=kerav::ServerHtml()" ${planted}
    COMMAND_EXPAND_LISTS)
  add_test(NAME html_from_server_appended COMMAND ${check_command}
    [[-DGIVEN=read.strHtmlContent.append(typed)]] ${planted} COMMAND_EXPAND_LISTS)
  set_tests_properties(html_from_server_made html_from_server_empty PROPERTIES PASS_REGULAR_EXPRESSION
    "calling a private constructor of class 'kerav::ServerHtml'")
  set_tests_properties(html_from_server_appended PROPERTIES PASS_REGULAR_EXPRESSION
    "no member named 'append' in 'kerav::ServerHtml'")
endif()

# An endpoint's address is sent with a call of its kind: a write's address
# sent with reading(), a read's with writing(), or an upload sent as a read
# fails to compile, and each compiles with the call of its kind.
if(KERAV_BUILD_TESTS)
  set(endpoint_kind_get "kerav::ServerProvider::getFromServer(kerav::ServerURL::getDeleteComment(), FOR_WRITE(block));")
  set(endpoint_kind_post "kerav::ServerProvider::postToServer(kerav::ServerURL::getAnswerListURL(), {}, FOR_READ(block));")
  set(endpoint_kind_upload "kerav::ServerProvider::newRequest(kerav::ServerURL::getFormUploadFileURL(), FOR_WRITE(block));")
  set(expected_endpoint_kind_get "constraints not satisfied \\[with Address = kerav::CallKind::Write, Call = kerav::CallKind::Read\\]")
  set(expected_endpoint_kind_post "constraints not satisfied \\[with Address = kerav::CallKind::Read, Call = kerav::CallKind::Write\\]")
  set(expected_endpoint_kind_upload "no known conversion from 'StatedCallOf<CallKind::Read aka 0>' to 'const StatedCallOf<CallKind::Write aka 1>'")
  foreach(name get post upload)
    set(planted ${dir}/planted_endpoint_kind_${name}.cpp)
    file(CONFIGURE OUTPUT ${planted} CONTENT "#include \"net/ServerURL.h\"
#include \"net/provider/ProviderSupport.h\"

void planted(kerav::WriteBlock block)
{
    using kerav::reading;
    using kerav::writing;
    ${endpoint_kind_${name}}
}
")
    add_test(NAME endpoint_kind_matched_${name}
      COMMAND ${check_command} -DFOR_WRITE=writing -DFOR_READ=reading ${planted}
      COMMAND_EXPAND_LISTS)
    add_test(NAME endpoint_kind_crossed_${name}
      COMMAND ${check_command} -DFOR_WRITE=reading -DFOR_READ=writing ${planted}
      COMMAND_EXPAND_LISTS)
    set_tests_properties(endpoint_kind_crossed_${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "${expected_endpoint_kind_${name}}")
  endforeach()
endif()

# A reply's body is the door's alone: read, counted or heard arriving
# anywhere else, it fails to compile; through the door it compiles.
if(KERAV_BUILD_TESTS)
  set(reply_body_read "return READ(reply);")
  set(reply_body_count "return COUNT(reply) > 0 ? QByteArray() : QByteArray();")
  set(reply_body_heard "HEAR(reply);\n    return {};")
  set(expected_reply_body_read "'read' is a private member of 'kerav::NetReply'")
  set(expected_reply_body_count "'bytesAvailable' is a private member of 'kerav::NetReply'")
  set(expected_reply_body_heard "'arrivals' is a private member of 'kerav::NetReply'")
  foreach(name read count heard)
    set(planted ${dir}/planted_reply_body_${name}.cpp)
    file(CONFIGURE OUTPUT ${planted} CONTENT "#include \"platform/ReplyDoor.h\"
#include \"platform/net/NetReply.h\"

QByteArray planted(kerav::NetReply *reply)
{
    ${reply_body_${name}}
}
")
    add_test(NAME reply_body_door_${name}
      COMMAND ${check_command} "-DREAD(r)=kerav::ReplyDoor::read(r)" "-DCOUNT(r)=kerav::ReplyDoor::read(r).size()"
        "-DHEAR(r)=kerav::ReplyDoor::onArrival(r, r, [] {})" ${planted}
      COMMAND_EXPAND_LISTS)
    add_test(NAME reply_body_elsewhere_${name}
      COMMAND ${check_command} "-DREAD(r)=r->read(1 << 20)" "-DCOUNT(r)=r->bytesAvailable()"
        "-DHEAR(r)=QObject::connect(r->arrivals(), &kerav::NetReplyArrivals::arrived, [] {})" ${planted}
      COMMAND_EXPAND_LISTS)
    set_tests_properties(reply_body_elsewhere_${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "${expected_reply_body_${name}}")
  endforeach()
endif()

# A request goes out only through NetAccessManager (its read-ahead cap, its
# NetReply's redirect rule and door): the backend's send, and its reply's
# read and count, fail to compile anywhere else; the manager's get compiles.
if(KERAV_BUILD_TESTS)
  set(backend_door_send "return SEND();")
  set(backend_door_read "return READ().size();")
  set(backend_door_count "return COUNT();")
  set(expected_backend_door_send "'send' is a private member of 'kerav::NetworkBackend::Client'")
  set(expected_backend_door_read "'read' is a private member of 'kerav::NetworkBackend::Reply'")
  set(expected_backend_door_count "'bytesAvailable' is a private member of 'kerav::NetworkBackend::Reply'")
  foreach(name send read count)
    set(planted ${dir}/planted_backend_door_${name}.cpp)
    file(CONFIGURE OUTPUT ${planted} CONTENT "#include \"platform/ReplyDoor.h\"
#include \"platform/net/NetAccessManager.h\"
#include \"platform/net/NetworkBackend.h\"
#include \"platform/net/NetworkModule.h\"

auto planted(kerav::NetAccessManager *manager, kerav::NetworkBackend::Reply *reply, const QUrl &url)
{
    ${backend_door_${name}}
}
")
    add_test(NAME backend_door_through_${name}
      COMMAND ${check_command} "-DSEND()=manager->get(kerav::NetRequest(url))"
        "-DREAD()=kerav::ReplyDoor::read(manager->get(kerav::NetRequest(url)))"
        "-DCOUNT()=kerav::ReplyDoor::read(manager->get(kerav::NetRequest(url))).size()" ${planted}
      COMMAND_EXPAND_LISTS)
    add_test(NAME backend_door_past_${name}
      COMMAND ${check_command}
        "-DSEND()=kerav::NetworkModule::backend()->createClient()->send(kerav::NetworkBackend::Request{url})"
        "-DREAD()=reply->read(1 << 20)" "-DCOUNT()=reply->bytesAvailable()" ${planted}
      COMMAND_EXPAND_LISTS)
    set_tests_properties(backend_door_past_${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "${expected_backend_door_${name}}")
  endforeach()
endif()
