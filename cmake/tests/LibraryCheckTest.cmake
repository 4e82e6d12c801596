# Tries the library checks: the cycle search on graphs, a configure of a small
# project with and without a cycle or an unlisted link between features, and
# the source checks (only screens open or hold screens; no screen has a
# public data member; features use each other as listed; models sit beside
# their screens; statics register their reset; models call the server
# through ServerModel; includes follow the links; colours come from the
# skins; pictures are read only through the decode door; every listed line
# gives its reason) on a small source tree.
# Run as: cmake -DKERAV_SOURCE_DIR=<root> -DKERAV_FEATURES=<f,g,...> -DWORK=<dir> -P ...
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../LibraryCycles.cmake)
macro(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}: got '${actual}', expected '${expected}'")
  endif()
endmacro()

# The search on graphs given as links_<node>. Each case: its links, the
# nodes, the cycle expected (empty for none).
function(search_case name expected)
  kerav_find_cycle(cycle links_ ${ARGN})
  list(JOIN cycle ">" shown)
  if(NOT "${shown}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: got '${shown}', expected '${expected}'")
  endif()
endfunction()

set(links_a b c)
set(links_b d)
set(links_c d)
set(links_d)
search_case("diamond" "" a b c d)
set(links_d x y) # links to what is not ours do not count
search_case("foreign links" "" a b c d)
set(links_d a)
search_case("long cycle back to the top" "a>b>d>a" a b c d)
set(links_d d)
search_case("a library linking itself" "d>d" a b c d)
set(links_d)
set(links_c b)
set(links_b c)
search_case("two linking each other under a third" "b>c>b" a b c d)

# A configure of the small project: passes one way, fails on a cycle and
# names it, and on an unlisted link between features.
set(project ${CMAKE_CURRENT_LIST_DIR}/linked)
foreach(case "ok;;0;" "cyclic;-DCYCLIC=ON;1;link in a cycle: kerav_a -> kerav_c -> kerav_b -> kerav_a\\."
    "self;-DSELF=ON;1;link in a cycle: kerav_b -> kerav_b\\."
    "unlisted;-DUNLISTED=ON;1;without a listed link.*kerav_d links kerav_c")
  list(GET case 0 name)
  list(GET case 1 option)
  list(GET case 2 fails)
  list(GET case 3 cycle)
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/${name} ${option}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(fails)
    if(result EQUAL 0 OR NOT err MATCHES "${cycle}")
      message(SEND_ERROR "configure ${name}: expected a failure showing ${cycle}, got ${result}:\n${err}")
      endif()
  elseif(NOT result EQUAL 0)
    message(SEND_ERROR "configure ${name} failed:\n${err}")
  endif()
endforeach()

# The screen checks on a small tree. Its screens: ListViewController, and
# DetailScreen and ListedScreen, which derive from it without the name (the
# latter with a public member, listed); RowCell is a cell, XModule registers
# the screens.
function(write_tree tree)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/platform/ui/ViewController.h "class ViewController : public QWidget\n{\npublic:\n    int m_base = 0;\n};\n")
  file(WRITE ${tree}/src/ui/screens/Routes.h
    "namespace Routes {\nViewController *detail(const QString &id);\nvoid addPlaceholders();\n}\n")
  file(WRITE ${tree}/src/x/ListViewController.h "#include \"platform/ui/ViewController.h\"\n"
    "class ListViewController : public ViewController, private QObject\n{\n    Q_OBJECT\npublic:\n"
    "    static constexpr int kRows = 3;\n    static inline const QString kName = QStringLiteral(\"a;b\");\n"
    "    enum Mode { A, B };\n    struct Row\n    {\n        int shown = 0;\n    };\n"
    "    explicit ListViewController(QWidget *parent = nullptr);\n    void reload() { m_rows = 0; }\n"
    "    std::function<void(int)> make() const;\n    bool operator==(const ListViewController &) const;\n"
    "signals:\n    void changed(int rows);\nprivate:\n    int m_rows = 0;\n    QWidget *m_cells[2] = {};\n};\n")
  file(WRITE ${tree}/src/x/DetailScreen.h "#include \"x/ListViewController.h\"\n"
    "class DetailScreen final : public ListViewController\n{\npublic:\n    void go();\n"
    "private:\n    QString m_title;\n};\n")
  file(WRITE ${tree}/src/x/DetailActions.cpp "#include \"x/DetailScreen.h\"\n#include \"x/RowCell.h\"\n"
    "void DetailScreen::go()\n{\n    navigationController()->pushViewController(Routes::detail(m_title), true);\n}\n")
  file(WRITE ${tree}/src/x/RowCell.h "#include \"platform/ui/ViewController.h\"\n"
    "// #include \"x/ListViewController.h\" is not an include\n"
    "class RowCell : public TableViewCell\n{\npublic:\n    QString title;\n    void tap();\n};\n")
  file(WRITE ${tree}/src/x/RowCell.cpp "#include \"x/RowCell.h\"\n\nvoid RowCell::tap()\n{\n"
    "    // pushViewController( in a comment\n    emit tapped(QStringLiteral(\"new DetailScreen\"));\n"
    "    Routes::addPlaceholders();\n}\n")
  file(WRITE ${tree}/src/x/XModule.cpp "#include \"x/DetailScreen.h\"\n\n"
    "class XModule\n{\npublic:\n    static void registerScreens();\n};\n\n"
    "void XModule::registerScreens()\n{\n    add([] { return new DetailScreen; });\n}\n")
  file(WRITE ${tree}/src/x/Open.cpp "#include \"x/DetailScreen.h\"\n\n"
    "void openDetail(ViewController *over)\n{\n    over->presentViewController(new DetailScreen, true);\n}\n")
  file(WRITE ${tree}/src/x/ListedScreen.h "class ListedScreen : public DetailScreen\n{\npublic:\n    int shown = 0;\n};\n")
  file(WRITE ${tree}/src/x/HostBand.h "class HostBand : public QWidget\n{\npublic:\n    void setHost(DetailScreen *host);\n};\n")
  # Features a, b and c: a uses b's service, as listed.
  file(WRITE ${tree}/src/a/AThing.cpp "#include \"b/BService.h\"\n#include \"x/RowCell.h\"\n#include \"a/AThing.h\"\n")
  file(WRITE ${tree}/src/b/BService.h "// b's service\n")
  file(WRITE ${tree}/src/c/CView.cpp "#include \"c/CView.h\"\n")
  # A screen with its model beside it, and a model elsewhere.
  file(WRITE ${tree}/src/y/PanelViewController.h "#include \"platform/ui/ViewController.h\"\nclass PanelModel;\n"
    "class PanelViewController : public ViewController\n{\nprivate:\n    PanelModel *m_model = nullptr;\n"
    "    std::unique_ptr<PanelModel> m_kept;\n};\n")
  file(WRITE ${tree}/src/y/PanelModel.h "class PanelModel : public QObject\n{\n};\n")
  file(WRITE ${tree}/src/z/OtherModel.h "class OtherModel : public QObject\n{\n};\n")
  # A model calling the server through ServerModel, one level down.
  file(WRITE ${tree}/src/y/PanelBase.h "class PanelBase : public ServerModel\n{\n};\n")
  file(WRITE ${tree}/src/y/LoadModel.h "class LoadModel : public PanelBase\n{\nsignals:\n    void rowsChanged();\n};\n")
  file(WRITE ${tree}/src/y/LoadModel.cpp "void LoadModel::load()\n{\n    ServerProvider::getRows(serverCall(Wait::overlay(), [this](const auto &) {\n"
    "        emit rowsChanged();\n    }));\n    // emit busyChanged(true) in a comment\n}\n")
  # A feature's service that sends requests.
  file(WRITE ${tree}/src/y/RowService.cpp "class RowService\n{\n};\nvoid RowService::markRead(const QString &id, const ServerResultBlock &result)\n{\n"
    "    postToServer(url(id), QJsonValue(), writing(result));\n}\n")
  # Statics: constants, locks and locals are no state; Store's are listed.
  file(WRITE ${tree}/src/x/Plain.cpp "namespace {\nconst QString kA = QString();\nconstexpr int kB = 2;\n"
    "QMutex g_lock;\n} // namespace\nQString g(int a);\nvoid f()\n{\n    int x = 0;\n"
    "    static const int kC = 1;\n    static QMutex lock;\n}\n")
  file(WRITE ${tree}/src/x/Store.cpp "namespace {\nQString g_name;\n}\nint count()\n{\n    static int calls = 0;\n"
    "    return ++calls;\n}\n")
  file(WRITE ${tree}/openers.txt "# who opens screens\nXModule  registers the screens\n")
  file(WRITE ${tree}/holders.txt "# who holds screens\nHostBand  is handed its screen\n")
  file(WRITE ${tree}/links.txt "# links\na -> b  a calls b's service\n")
  file(WRITE ${tree}/places.txt "# models elsewhere\n")
  file(WRITE ${tree}/kept.txt "# statics kept\nsrc/x/Store.cpp  counts for the run\n")
  file(WRITE ${tree}/allowed.txt "# screens with public members\nListedScreen  shows its count\n")
endfunction()

# A case's outcome: "pass", or a failure showing the expected pattern.
function(judge_outcome script name expected result err)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${script}, ${name}: failed:\n${err}")
    endif()
  elseif(result EQUAL 0 OR NOT err MATCHES "${expected}")
    message(SEND_ERROR "${script}, ${name}: expected a failure showing '${expected}', got ${result}:\n${err}")
  endif()
endfunction()

# Runs a check on a fresh tree with one file written over: a case is
# "name|file|text|outcome", no file for the tree as written, the outcome
# "pass" or a pattern the failure must show.
function(check_case script case)
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)[|](.*)$" _ "${case}")
  set(name "${CMAKE_MATCH_1}")
  set(file "${CMAKE_MATCH_2}")
  set(text "${CMAKE_MATCH_3}")
  set(expected "${CMAKE_MATCH_4}")
  write_tree(${WORK}/tree)
  if(file)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${WORK}/tree/${file} "${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${WORK}/tree
    -DKERAV_OPENERS=${WORK}/tree/openers.txt -DKERAV_ALLOWED=${WORK}/tree/allowed.txt
    -DKERAV_HOLDERS=${WORK}/tree/holders.txt -DKERAV_LINKS=${WORK}/tree/links.txt -DKERAV_FEATURES=a,b,c
    -DKERAV_PLACES=${WORK}/tree/places.txt -DKERAV_KEPT=${WORK}/tree/kept.txt
    -DKERAV_PICTURE_READS=${WORK}/tree/pictures.txt
    "-DKERAV_LAYERS=platform:,ui:platform,x:ui+platform,y:ui+platform,z:ui+platform,a:b+x+ui+platform,b:ui+platform,c:ui+platform"
    -P ${CMAKE_CURRENT_LIST_DIR}/../${script} RESULT_VARIABLE result ERROR_VARIABLE err)
  judge_outcome(${script} "${name}" "${expected}" "${result}" "${err}")
endfunction()

foreach(case
    "the tree as written|||pass"
    "a cell including a screen|src/x/RowCell.cpp|#include \"x/RowCell.h\"\n  #  include \"x/ListViewController.h\"\nvoid RowCell::tap()\n{\n}\n|src/x/RowCell.cpp \\(RowCell\\) includes x/ListViewController.h"
    "a header including a screen named otherwise|src/x/Band.h|#include \"x/DetailScreen.h\"\nclass Band : public QWidget\n{\n};\n|src/x/Band.h \\(Band\\) includes x/DetailScreen.h"
    "a helper making a screen|src/x/Helper.cpp|void Helper::open()\n{\n    auto screen = std::make_unique<DetailScreen>();\n}\nclass Helper\n{\n};\n|src/x/Helper.cpp \\(Helper\\) makes DetailScreen"
    "a cell pushing|src/x/RowCell.cpp|void RowCell::tap()\n{\n    screen->navigationController()->pushViewController(next, true);\n}\n|src/x/RowCell.cpp \\(RowCell\\) calls pushViewController"
    "a cell presenting|src/x/RowCell.cpp|void RowCell::tap()\n{\n    screen->presentViewController(next, true);\n}\n|src/x/RowCell.cpp \\(RowCell\\) calls presentViewController"
    "a cell making a screen by route|src/x/RowCell.cpp|void RowCell::tap()\n{\n    show(Routes::detail(title));\n}\n|RowCell\\) makes a screen through Routes::detail"
    "a listed opener that is gone|openers.txt|XModule  registers\nGoneModule  registered once\n|GoneModule is listed in .* but is no class of src/"
    "a listed opener that is a screen|openers.txt|XModule  registers\nDetailScreen  opens\n|DetailScreen is listed in .* but is a screen"
    "a cell taking a screen|src/x/RowCell.h|class RowCell : public TableViewCell\n{\npublic:\n    void setHost(DetailScreen *host);\n};\n|src/x/RowCell.h \\(RowCell\\) holds, takes or returns a DetailScreen"
    "a cell's source holding a screen|src/x/RowCell.cpp|void RowCell::tap()\n{\n    QPointer<ListViewController> host;\n}\n|src/x/RowCell.cpp \\(RowCell\\) holds, takes or returns a ListViewController"
    "a listed holder that holds none|holders.txt|HostBand  is handed its screen\nRowCell  is handed its screen\n|RowCell .* is handed no screen"
    "a listed opener that opens none|openers.txt|XModule  registers\nRowCell  opens\n|RowCell .* opens no screen"
    "a listed opener without its reason|openers.txt|XModule\n|openers.txt: \"XModule\" gives no reason"
    "a listed holder without its reason|holders.txt|HostBand  \n|holders.txt: \"HostBand  \" gives no reason"
    "a listed holder that is gone|holders.txt|GoneHost  held one once\n|GoneHost is listed in .* but is no class of src/")
  check_case(ScreenIncludes.cmake "${case}")
endforeach()

foreach(case
    "the tree as written, a listed screen with a public member|||pass"
    "public members of a screen derived without the name|src/x/DetailScreen.h|class DetailScreen : public ListViewController\n{\npublic:\n    QString m_title;\n    Button *btnGo = nullptr;\n    std::function<void(int)> done;\n    static int s_count;\n    void go();\n};\n|DetailScreen \\(src/x/DetailScreen.h\\): m_title, btnGo, done, s_count"
    "a member right after an inline body|src/x/Plain.h|class Plain : public ViewController\n{\npublic:\n    int count() const { return rows; }\n    QLabel *label = nullptr;\n    int rows{0};\n};\n|Plain \\(src/x/Plain.h\\): label, rows"
    "a screen declared as a struct|src/x/Plain.h|struct Plain : ViewController\n{\n    int rows = 0;\n};\n|Plain \\(src/x/Plain.h\\): rows"
    "public slots and protected members are not public data|src/x/Plain.h|class Plain : public ViewController\n{\npublic slots:\n    void refresh();\nprotected:\n    int rows = 0;\n};\n|pass"
    "a listed screen without any|allowed.txt|ListedScreen  shows its count\nListViewController  had some once\n|ListViewController has no public data member left"
    "a listed class that is no screen|allowed.txt|ListedScreen  shows its count\nRowCell  a cell\n|RowCell is no screen"
    "a listed screen without its reason|allowed.txt|ListedScreen\n|allowed.txt: \"ListedScreen\" gives no reason")
  check_case(ScreenMembers.cmake "${case}")
endforeach()

foreach(case
    "the tree as written|||pass"
    "a feature using another unlisted|src/c/CView.cpp|#include \"a/AThing.h\"\n|src/c/CView.cpp includes a/AThing.h \\(c -> a\\)"
    "a feature using another unlisted with angle brackets|src/c/CView.cpp|#include <a/AThing.h>\n|src/c/CView.cpp includes a/AThing.h \\(c -> a\\)"
    "a listed link no include uses|links.txt|a -> b  a calls b\nb -> a  once\n|b -> a is used by no include"
    "a listed link to what is no feature|links.txt|a -> b  a calls b\na -> zz  once\n|a -> zz names no feature"
    "a listed link without its reason|links.txt|a -> b\n|links.txt: \"a -> b\" gives no reason")
  check_case(FeatureLinks.cmake "${case}")
endforeach()

foreach(case
    "the tree as written|||pass"
    "a screen holding a model of another folder|src/y/PanelViewController.h|class PanelViewController : public ViewController\n{\n    OtherModel *m_model;\n};\n|PanelViewController \\(src/y/PanelViewController.h\\) holds OtherModel \\(src/z/OtherModel.h\\)"
    "a model named after a screen in another folder|src/z/OtherModel.h|class ListModel : public QObject\n{\n};\n|ListModel \\(src/z/OtherModel.h\\) is not beside ListViewController \\(src/x/ListViewController.h\\)"
    "a listed screen whose model is beside it|places.txt|PanelViewController  once elsewhere\n|PanelViewController strays no more"
    "a listed screen without its reason|places.txt|PanelViewController\n|places.txt: \"PanelViewController\" gives no reason")
  check_case(ModelPlaces.cmake "${case}")
endforeach()

foreach(case
    "the tree as written|||pass"
    "a model calling the server from QObject|src/y/LoadModel.h|class LoadModel : public QObject\n{\n};\n|LoadModel \\(src/y/LoadModel.cpp\\) calls the server but does not derive from ServerModel"
    "a model saying its own busy state|src/y/LoadModel.cpp|void LoadModel::load()\n{\n    emit busyChanged(true);\n}\n|src/y/LoadModel.cpp emits busyChanged itself"
    "a model declaring its own tip|src/y/LoadModel.h|class LoadModel : public PanelBase\n{\nsignals:\n    void tipRequested(const QString &text);\n};\n|src/y/LoadModel.h declares its own tipRequested"
    "a model declaring its own bubble|src/y/LoadModel.h|class LoadModel : public PanelBase\n{\nsignals:\n    void bubbleRequested(const QString &text);\n};\n|src/y/LoadModel.h declares its own bubbleRequested"
    "a model signing in from QObject|src/y/SignModel.cpp|class SignModel : public QObject\n{\n};\nvoid SignModel::load()\n{\n    LoginRoutine::signIn(m_account, m_password, guarded(this, {}));\n}\n|SignModel \\(src/y/SignModel.cpp\\) calls the server but does not derive from ServerModel"
    "a model resetting a password from QObject|src/y/SignModel.cpp|class SignModel : public QObject\n{\n};\nvoid SignModel::load()\n{\n    PasswordReset::send(m_phone, m_password, m_code, guarded(this, {}));\n}\n|SignModel \\(src/y/SignModel.cpp\\) calls the server but does not derive from ServerModel"
    "a model sending through the request layer from QObject|src/y/SignModel.cpp|class SignModel : public QObject\n{\n};\nvoid SignModel::load()\n{\n    auto request = VNetworkFramework::create(m_url);\n}\n|SignModel \\(src/y/SignModel.cpp\\) calls the server but does not derive from ServerModel"
    "a model hiding its calls behind a using-directive|src/y/LoadModel.cpp|using namespace ServerProvider;\nvoid LoadModel::load()\n{\n    getRows(1, guarded(this, {}));\n}\n|src/y/LoadModel.cpp hides ServerProvider's calls behind a using-directive"
    "a model calling the server through an alias|src/y/SignModel.cpp|class SignModel : public QObject\n{\n};\nnamespace SP = kerav::ServerProvider;\nvoid SignModel::load()\n{\n    SP::getRows(1, guarded(this, {}));\n}\n|src/y/SignModel.cpp hides ServerProvider's calls behind an alias \\(SP\\)"
    "a model calling the server through a using-declaration|src/y/SignModel.cpp|class SignModel : public QObject\n{\n};\nusing ServerProvider::getUserDetail;\nvoid SignModel::load()\n{\n    getUserDetail(m_id, guarded(this, {}));\n}\n|src/y/SignModel.cpp hides ServerProvider's calls behind a using-declaration \\(getUserDetail\\)"
    "a page fetch hands on the list's block|src/y/PageModel.cpp|class PageModel : public QObject\n{\n};\nvoid PageModel::fetch(int page, ServerResultBlock result)\n{\n    ServerProvider::getRows(page, std::move(result));\n}\n|pass"
    "a page fetch beside a call of its own|src/y/PageModel.cpp|class PageModel : public QObject\n{\n};\nvoid PageModel::fetch(int page, ServerResultBlock result)\n{\n    ServerProvider::getRows(page, std::move(result));\n    ServerProvider::markRead(guarded(this, {}));\n}\n|PageModel \\(src/y/PageModel.cpp\\) calls the server but does not derive"
    "what is no model tips as it likes|src/y/VoicePlayer.cpp|void VoicePlayer::play()\n{\n    emit tipRequested(QString());\n}\n|pass"
    "a model calling a feature's service from QObject|src/y/PageModel.cpp|class PageModel : public QObject\n{\n};\nvoid PageModel::mark()\n{\n    RowService::markRead(m_id, guarded(this, {}));\n}\n|PageModel \\(src/y/PageModel.cpp\\) calls the server but does not derive"
    "a block named result outside a page fetch|src/y/PageModel.cpp|class PageModel : public QObject\n{\n};\nvoid PageModel::mark()\n{\n    ServerResultBlock block = guarded(this, {});\n    ServerResultBlock result = block;\n    ServerProvider::markRead(m_id, std::move(result));\n}\n|PageModel \\(src/y/PageModel.cpp\\) calls the server but does not derive"
    "a list's fetch lambda hands on the list's block|src/y/PageModel.cpp|class PageModel : public QObject\n{\n};\nPageModel::PageModel()\n{\n    m_list->setFetch([this](int page, ServerResultBlock result) {\n        if (m_all) {\n            RowService::getRows(page, std::move(result));\n        } else {\n            ServerProvider::getRows(page, m_id, result);\n        }\n    });\n}\n|pass"
    "a screen calling the server itself|src/x/DetailActions.cpp|void DetailScreen::go()\n{\n    ServerProvider::getRows(1, guarded(this, {}));\n}\n|DetailScreen \\(src/x/DetailActions.cpp\\) is a screen and calls the server itself"
    "a model asking the user itself|src/y/LoadModel.cpp|void LoadModel::drop()\n{\n    if (Common::ask(QStringLiteral(\"?\"), this))\n        emit rowsChanged();\n}\n|src/y/LoadModel.cpp is a model's and calls Common::ask"
    "a model including the alerts|src/y/LoadModel.cpp|#include \"ui/alerts/ScreenCall.h\"\nvoid LoadModel::load()\n{\n}\n|src/y/LoadModel.cpp is a model's and includes ui/alerts/ScreenCall.h")
  check_case(ModelCalls.cmake "${case}")
endforeach()

foreach(case
    "the tree as written|||pass"
    "a function's static|src/x/Cache.cpp|QHash<QString, int> &cache()\n{\n    static QHash<QString, int> table;\n    return table;\n}\n|src/x/Cache.cpp: table"
    "a namespace's variable|src/x/Cache.cpp|namespace {\nstd::function<void()> g_hook;\nQPointer<QObject> g_owner = nullptr;\n}\n|src/x/Cache.cpp: g_hook, g_owner"
    "a const only inside template arguments|src/x/Cache.cpp|QSet<const int *> &held()\n{\n    static QSet<const int *> books;\n    return books;\n}\nstd::function<bool(const QUrl &)> g_opener;\n|src/x/Cache.cpp: books, g_opener"
    "a static with its reset|src/x/Cache.cpp|namespace {\nint g_count = 0;\nconst ResetRegistry::Entry kReset(\"Cache\", [] { g_count = 0; });\n}\n|pass"
    "a second static beside a reset entry|src/x/Cache.cpp|namespace {\nint g_count = 0;\nQString g_last;\nconst ResetRegistry::Entry kReset(\"Cache\", [] { g_count = 0; });\n}\n|src/x/Cache.cpp: g_last"
    "statics reset by a function of the file|src/x/Cache.cpp|namespace {\nint g_count = 0;\nQString g_last;\nvoid resetCache()\n{\n    g_count = 0;\n    g_last.clear();\n}\nconst ResetRegistry::Entry kReset(\"Cache\", &resetCache);\n}\n|pass"
    "a static used below a reset function|src/x/Cache.cpp|namespace {\nint g_count = 0;\nQString g_last;\nvoid resetCache()\n{\n    g_count = 0;\n}\nconst ResetRegistry::Entry kReset(\"Cache\", &resetCache);\n}\nvoid remember(const QString &s)\n{\n    g_last = s;\n}\n|src/x/Cache.cpp: g_last"
    "a function's static below a reset function|src/x/Cache.cpp|namespace {\nint g_count = 0;\nvoid resetCache()\n{\n    g_count = 0;\n}\nconst ResetRegistry::Entry kReset(\"Cache\", &resetCache);\n}\nint &hits()\n{\n    static int count = 0;\n    return count;\n}\n|src/x/Cache.cpp: count"
    "a function's static reset through its function|src/x/Cache.cpp|QHash<QString, int> &cache()\n{\n    static QHash<QString, int> table;\n    return table;\n}\nconst ResetRegistry::Entry kReset(\"Cache\", [] { cache().clear(); });\n|pass"
    "a mutable map behind a const pointer|src/x/Cache.cpp|namespace {\nQHash<QString, int> *const g_map = new QHash<QString, int>;\nconst char *const kName = \"a\";\n}\n|src/x/Cache.cpp: g_map"
    "a listed source without statics|kept.txt|src/x/Store.cpp  counts\nsrc/x/Plain.cpp  none\n|src/x/Plain.cpp keeps no static without a reset"
    "a listed source without its reason|kept.txt|src/x/Store.cpp\n|kept.txt: \"src/x/Store.cpp\" gives no reason"
    "a header's static inline member|src/x/Cache.h|class Cache\n{\n    static inline QString s_last;\n    static void clear();\n};\n|src/x/Cache.h: s_last"
    "a static in a header's inline function|src/x/Cache.h|inline int &hits()\n{\n    static int count = 0;\n    return count;\n}\n|src/x/Cache.h: count"
    "a header's default arguments are no statics|src/x/Cache.h|QFont font(double size, bool bold = false);\nvoid open(int a,\n          QObject *context = nullptr);\nstatic void later(std::function<void()> done, QObject *context = nullptr);\n|pass")
  check_case(StaticResets.cmake "${case}")
endforeach()

foreach(case
    "the tree as written|||pass"
    "a lower library including a header of a higher one|src/platform/Core.cpp|#include \"platform/ui/ViewController.h\"\n#include \"ui/screens/Routes.h\"\n|src/platform/Core.cpp includes ui/screens/Routes.h \\(kerav_platform does not link kerav_ui\\)"
    "a back edge written with angle brackets|src/platform/Core.cpp|#include <QString>\n#include <ui/screens/Routes.h>\n|src/platform/Core.cpp includes ui/screens/Routes.h \\(kerav_platform does not link kerav_ui\\)"
    "a back edge written relative to the source|src/platform/Core.cpp|#include \"../ui/screens/Routes.h\"\n|src/platform/Core.cpp includes ui/screens/Routes.h \\(kerav_platform does not link kerav_ui\\)"
    "a library including one beside it that it does not link|src/y/Panel.cpp|#include \"z/OtherModel.h\"\n|src/y/Panel.cpp includes z/OtherModel.h"
    "features' includes of each other are the feature check's|src/c/CView.cpp|#include \"a/AThing.h\"\n|pass")
  check_case(LayerIncludes.cmake "${case}")
endforeach()

# The colour check, with its own list: a case as check_case's; a second
# argument is the header written beside the case's source.
function(colour_case case)
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)[|](.*)$" _ "${case}")
  set(name "${CMAKE_MATCH_1}")
  set(file "${CMAKE_MATCH_2}")
  set(text "${CMAKE_MATCH_3}")
  set(expected "${CMAKE_MATCH_4}")
  write_tree(${WORK}/tree)
  file(WRITE ${WORK}/tree/colours.txt "src/x/Kept.cpp  1  moved with its screen\n")
  file(WRITE ${WORK}/tree/src/x/Kept.cpp "void paint()\n{\n    fill(QColor(1, 2, 3));\n}\n")
  if(file)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${WORK}/tree/${file} "${text}")
  endif()
  if(ARGC GREATER 1)
    string(REPLACE "\\n" "\n" header "${ARGV1}")
    string(REGEX REPLACE "[.]cpp$" ".h" header_file "${file}")
    file(WRITE ${WORK}/tree/${header_file} "${header}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${WORK}/tree -DKERAV_COLOURS=${WORK}/tree/colours.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/../ColourLiterals.cmake RESULT_VARIABLE result ERROR_VARIABLE err)
  judge_outcome(ColourLiterals.cmake "${name}" "${expected}" "${result}" "${err}")
endfunction()

foreach(case
    "the tree as written|||pass"
    "numbers made a colour|src/y/Band.cpp|void Band::paint()\n{\n    p.fillRect(rect(), QColor(238, 238, 238));\n    p.setPen(QColor{0, 0, 0, 60});\n}\n|src/y/Band.cpp:3: p.fillRect.*\n *src/y/Band.cpp:4: p.setPen"
    "a global colour|src/y/Band.cpp|void Band::paint()\n{\n    label->setTitleColor(Qt::white);\n}\n|src/y/Band.cpp:3: label->setTitleColor\\(Qt::white\\)"
    "a colour by Qt's constants, by channels or of a constant number|src/y/Band.cpp|void Band::paint()\n{\n    fill(QColorConstants::Black);\n    m_tint.setRgb(r, g, b);\n    fill(QColor::fromRgba(kDim));\n}\n|src/y/Band.cpp:3: .*\n *src/y/Band.cpp:4: .*\n *src/y/Band.cpp:5: "
    "text made a colour|src/y/Band.cpp|const QColor kLine = QColor(QStringLiteral(\"#dddddd\"));\nQColor line() { return QColor::fromString(\"#ddd\"); }\n|src/y/Band.cpp:1: .*\n *src/y/Band.cpp:2: "
    "a style sheet's colours|src/y/Band.cpp|void Band::style()\n{\n    setStyleSheet(QStringLiteral(\"QLabel { color: #333; }\"));\n    setStyleSheet(QStringLiteral(\"background: rgba(0, 0, 0, 180);\"));\n    setStyleSheet(QStringLiteral(\"QPushButton { color: white; border: none; }\"));\n}\n|Band.cpp:3: .*\n *src/y/Band.cpp:4: .*\n *src/y/Band.cpp:5: "
    "an unnamed constant, or one without its reason|src/y/Band.cpp|const QColor lineColor(221, 221, 221); // the rule under the bar\nconstexpr QColor kHole(0, 0, 0, 0);\n|src/y/Band.cpp:1: .*\n *src/y/Band.cpp:2: "
    "named constants with their reasons|src/y/Band.cpp|// A QR code reads dark on light in every skin.\nconstexpr QColor kQrDark(0, 0, 0);\nconstexpr QColor kQrLight(255, 255, 255); // the quiet zone too\nconst QColor kPhotoGround = // a photo's letterbox is black\n    QColor(Qt::black);\n|pass"
    "skin lookups and what is no colour|src/y/Band.cpp|void Band::paint()\n{\n    // Drawn in Qt::white once; QColor(1, 2, 3) no more.\n    fill(SkinManage::dayColorOr(QColor(221, 221, 221), QStringLiteral(\"Wire_Frame_Color\")));\n    fill(skin(\"Page_BK_Color\", Qt::white));\n    setStyleSheet(QStringLiteral(\"#rewardBox { color: %1; }\").arg(color.name()));\n    fill(QColor(m_color));\n    fill(QColor());\n}\n|pass"
    "a listed source with more literals than listed|src/x/Kept.cpp|void paint()\n{\n    fill(QColor(1, 2, 3));\n    fill(Qt::black);\n}\n|src/x/Kept.cpp has 2 colour literals, listed with 1"
    "a listed source with fewer literals|src/x/Kept.cpp|void paint()\n{\n}\n|src/x/Kept.cpp has 0 colour literals, listed with 1"
    "a listed source without its count and reason|colours.txt|src/x/Kept.cpp\n|colours.txt: \"src/x/Kept.cpp\" gives no count and reason")
  colour_case("${case}")
endforeach()
# Numbers given to a QColor that the source or its header declares.
set(band_header "class Band\n{\n    QColor m_barTint;\n    QColor m_line;\n    QDate m_min;\n    QMargins m_margins;\n    static const QColor kPraisedColor;\n};\n")
foreach(case
    "a member's numbers in an initialiser list|src/y/Band.cpp|Band::Band()\n    : m_min(1900, 1, 1), m_barTint(247, 247, 247),\n      m_line{221, 221, 221}\n{\n}\n|src/y/Band.cpp:2: : m_min.*\n *src/y/Band.cpp:3: m_line"
    "a class's constant without its reason|src/y/Band.cpp|const QColor Band::kPraisedColor(234, 18, 98);\n|src/y/Band.cpp:1: const QColor Band::kPraisedColor"
    "a class's constant with its reason, and numbers that are no colour|src/y/Band.cpp|// A praise's heart, the same in every skin.\nconst QColor Band::kPraisedColor(234, 18, 98);\nBand::Band()\n    : m_barTint(SkinManage::dayColorOr(QColor(247, 247, 247), \"Nav_Bar_Color\")), m_min(1900, 1, 1),\n      m_margins(0, 0, 0, 0), m_line(m_barTint)\n{\n    m_line.setAlpha(0);\n}\n|pass")
  colour_case("${case}" "${band_header}")
endforeach()
colour_case("a member declared in the source itself|src/y/Tint.cpp|struct Tint\n{\n    Tint() : m_tint{0, 122, 255} {}\n    QColor m_tint;\n};\n|src/y/Tint.cpp:3: Tint\\(\\) : m_tint")
execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${KERAV_SOURCE_DIR}
  -P ${CMAKE_CURRENT_LIST_DIR}/../ColourLiterals.cmake RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(SEND_ERROR "the project fails ColourLiterals.cmake:\n${err}")
endif()

# The picture check, with its own list (a case as check_case's): a read of
# a file or of bytes anywhere but the decode door fails, however it is
# spelt; the app's resources, comments and the listed sources pass.
function(picture_case case)
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)[|](.*)$" _ "${case}")
  set(name "${CMAKE_MATCH_1}")
  set(file "${CMAKE_MATCH_2}")
  set(text "${CMAKE_MATCH_3}")
  set(expected "${CMAKE_MATCH_4}")
  write_tree(${WORK}/tree)
  file(WRITE ${WORK}/tree/pictures.txt "src/x/Faces.cpp  loads the app's compiled-in faces\n")
  file(WRITE ${WORK}/tree/src/x/Faces.cpp "QPixmap face(const QString &faceName)\n{\n    return QPixmap(faceName);\n}\n")
  file(WRITE ${WORK}/tree/src/platform/ui/ImageDecode.cpp
    "QImage decodeFile(const QString &path)\n{\n    QImageReader reader(path);\n    return reader.read();\n}\n")
  file(WRITE ${WORK}/tree/src/platform/ui/ImageDecodeOwn.cpp
    "QImage decodeOwnFile(const QString &path)\n{\n    return decodeFile(path, {}, kMaxPixels, kOwnDecodeBytes);\n}\n")
  if(file)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${WORK}/tree/${file} "${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${WORK}/tree -DKERAV_PICTURE_READS=${WORK}/tree/pictures.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/../PictureReads.cmake RESULT_VARIABLE result ERROR_VARIABLE err)
  judge_outcome(PictureReads.cmake "${name}" "${expected}" "${result}" "${err}")
endfunction()

foreach(case
    "the tree as written, the door and a listed source|||pass"
    "a reader of a file|src/y/Band.cpp|QImage Band::read(const QString &file)\n{\n    QImageReader reader(file);\n    return reader.read();\n}\n|src/y/Band.cpp:3: QImageReader reader\\(file\\)"
    "bytes decoded|src/y/Band.cpp|void Band::show(const QByteArray &bytes)\n{\n    m_image = QImage::fromData(bytes);\n    m_pixmap.loadFromData(bytes);\n}\n|src/y/Band.cpp:3: .*\n *src/y/Band.cpp:4: "
    "pictures made of a file's name|src/y/Band.cpp|void Band::show()\n{\n    m_icon = QIcon(m_iconPath);\n    QPixmap shown(item->fileName);\n    QIcon icon(path);\n    m_image.load(QStringLiteral(\"a.png\"));\n}\n|Band.cpp:3: .*\n *src/y/Band.cpp:4: .*\n *src/y/Band.cpp:5: .*\n *src/y/Band.cpp:6: "
    "a movie of a file|src/y/Band.cpp|void Band::play(const QString &path)\n{\n    auto *movie = new QMovie(path, QByteArray(), this);\n    QMovie held(m_fileName);\n}\n|src/y/Band.cpp:3: .*\n *src/y/Band.cpp:4: "
    "a picture of an address's file|src/y/Band.cpp|void Band::show(const QUrl &url)\n{\n    m_image = QImage(url.toLocalFile());\n}\n|src/y/Band.cpp:3: m_image = QImage\\(url.toLocalFile\\(\\)\\)"
    "a reader made on the heap|src/y/Band.cpp|auto reader = std::make_unique<QImageReader>(m_device);\n|src/y/Band.cpp:1: auto reader"
    "a header reading a file|src/y/Band.h|inline QImage thumb(const QString &path) { return QImage(path); }\n|src/y/Band.h:1: "
    "an own file's bound spelled outside the door|src/y/Band.cpp|QImage Band::read(const QString &file)\n{\n    return ImageDecode::decodeFile(file, {}, ImageDecode::kMaxPixels, ImageDecode::kOwnDecodeBytes);\n}\n|src/y/Band.cpp:3: return ImageDecode::decodeFile"
    "resources, comments and sizes are no reads|src/y/Band.cpp|void Band::show(const QSize &size)\n{\n    QPixmap mark(QStringLiteral(\":/images/mark.png\"));\n    // QImage(path) once\n    QImage canvas(size, QImage::Format_ARGB32);\n    m_icon = QIcon(mark);\n}\n|pass"
    "a listed source with no read left|src/x/Faces.cpp|QPixmap face()\n{\n    return {};\n}\n|Remove from[^:]*pictures.txt:[ \n]*src/x/Faces.cpp"
    "a listed source without its reason|pictures.txt|src/x/Faces.cpp\n|pictures.txt: \"src/x/Faces.cpp\" gives no reason")
  picture_case("${case}")
endforeach()

# The project itself passes them all (the include check, which needs the
# targets' links, runs in every build).
foreach(script ScreenIncludes.cmake ScreenMembers.cmake FeatureLinks.cmake ModelPlaces.cmake StaticResets.cmake
    ModelCalls.cmake PictureReads.cmake)
  execute_process(COMMAND ${CMAKE_COMMAND} -DKERAV_SOURCE_DIR=${KERAV_SOURCE_DIR} -DKERAV_FEATURES=${KERAV_FEATURES}
    -P ${CMAKE_CURRENT_LIST_DIR}/../${script} RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "the project fails ${script}:\n${err}")
  endif()
endforeach()
