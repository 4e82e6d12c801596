// Writes, for each header of a list, the files the preprocessor reaches from
// it: read from one clang -H -fshow-skipped-includes run over a source that
// includes them all. Every #include is printed there, with its depth, even
// one skipped by a guard, so each file's own includes are known from its
// first entry and a header's reach is all it leads to.
//   kerav_include_reach <tree> <list>
// <list> holds "header|output" lines; each output gets one path a line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string canonical(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path found = std::filesystem::weakly_canonical(path, error);
    return error ? path : found.string();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: kerav_include_reach <tree> <list>\n";
        return 2;
    }
    std::ifstream tree(argv[1]);
    if (!tree) {
        std::cerr << "kerav_include_reach: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::map<std::string, std::set<std::string>> includes;
    std::set<std::string> seen;
    std::vector<std::string> path;
    for (std::string line; std::getline(tree, line);) {
        const std::size_t depth = line.find_first_not_of('.');
        if (depth == 0 || depth == std::string::npos || line[depth] != ' ')
            continue;
        const std::string file = canonical(line.substr(depth + 1));
        path.resize(std::min(path.size(), depth - 1));
        if (!path.empty())
            includes[path.back()].insert(file);
        path.push_back(file);
        seen.insert(file);
    }

    std::ifstream list(argv[2]);
    if (!list) {
        std::cerr << "kerav_include_reach: cannot read " << argv[2] << '\n';
        return 1;
    }
    for (std::string entry; std::getline(list, entry);) {
        const std::size_t bar = entry.find('|');
        if (bar == std::string::npos)
            continue;
        const std::string header = canonical(entry.substr(0, bar));
        if (!seen.count(header)) {
            std::cerr << "kerav_include_reach: " << header << " is not in the tree\n";
            return 1;
        }
        std::set<std::string> reached{header};
        std::vector<std::string> todo{header};
        while (!todo.empty()) {
            const std::string file = todo.back();
            todo.pop_back();
            const auto found = includes.find(file);
            if (found == includes.end())
                continue;
            for (const std::string &next : found->second)
                if (reached.insert(next).second)
                    todo.push_back(next);
        }
        std::ofstream out(entry.substr(bar + 1), std::ios::trunc);
        for (const std::string &file : reached)
            out << file << '\n';
        if (!out) {
            std::cerr << "kerav_include_reach: cannot write " << entry.substr(bar + 1) << '\n';
            return 1;
        }
    }
    return 0;
}
