#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Routine.h"
#include "data/FileStreamEx.h"
#include "data/TableRead.h"

// Common base of the table managers: each one reads one table file into its maps at boot and
// hands its rows out read-only from then on.
class StaticDataMgrBase {
public:
    virtual ~StaticDataMgrBase() = default;

    // Loads the table file `fileName`.bytes from the text loader's folder at once.
    virtual void Load(const std::string& fileName);
    // The same as a step routine: the file is read over frames, then parsed within one frame.
    virtual Routine LoadSync(std::string fileName);

    // Reads the rows from an opened stream into the manager's stores. Open to tests, fuzzers
    // and tools, which feed tables from memory.
    virtual void Load(FileStreamEx& fs) = 0;
    // Drops every row the manager holds, so the table can be loaded again from scratch.
    virtual void Destroy() = 0;
    // How many rows the manager holds (for the boot summary and the tools).
    virtual size_t RowCount() const = 0;

    std::string m_Extension = "bytes";

    // Why the table, as last loaded from its file, holds nothing to play with, said of the file
    // ("is missing", "is empty", "declares -3 rows", "has no rows", ...). None when it has rows
    // and its row count reads as written.
    std::optional<std::string> WhyNoRows() const;
    // What is wrong with the table's file, as last loaded, when it is not exactly a table: "ends
    // inside a row", "has 3 bytes after its last row", "does not match its checksum in
    // tables.sha256", ... None for a whole table, and for a missing or empty file.
    const std::optional<std::string>& Damage() const { return m_Damage; }

protected:
    // Parses the loaded file's bytes, then lets go of the file. A missing file is logged and
    // leaves the table empty.
    void ParseLoadedFile(const std::string& fileName);

    // Reads the row count and hands each filled row to `store`. A row that was being read when
    // the stream turned corrupt is dropped, and reading stops there. TableRead::MinBytes is
    // the fewest bytes a row takes in the file (every string and list empty).
    enum class FileState { NotFromFile, Missing, Empty, Read };
    FileState m_FileState = FileState::NotFromFile;
    int32_t m_DeclaredRows = 0;  // the file's first count, as written
    bool m_FileCorrupt = false;
    std::optional<std::string> m_Damage;

    template <typename Row, typename Store>
    static void ReadRows(FileStreamEx& fs, Store&& store) {
        int32_t count = fs.ReadRowCount(TableRead::MinBytes<Row>());
        for (int32_t i = 0; i < count && !fs.IsCorrupt(); ++i) {
            Row row;
            row.Save(fs);
            if (fs.IsCorrupt()) break;
            store(std::move(row));
        }
    }

private:
    static std::optional<std::string> FindDamage(const std::string& file, const std::vector<uint8_t>& bytes,
                                                 const FileStreamEx& fs);
};
