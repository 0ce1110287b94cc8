#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "platform/content/Assets.h"
#include "platform/files/Files.h"

namespace platform {

namespace {

constexpr char kMagic[8] = {'R', 'R', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr size_t kHeader = 8 + 4 + 8 + 4;
constexpr size_t kMemoryEntries = 8;  // a lobby and a few rooms' worth of variants

// FNV-1a over the bit patterns, so -0 and 0 (or two NaNs) count as different inputs:
// Recast would see them as the same only by luck.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    /// Each value in turn: by its bytes, vectors and rotations component by component.
    template <class... T>
    void Add(const T&... values) {
        (One(values), ...);
    }

private:
    template <class T>
    void One(const T& v) {
        Bytes(&v, sizeof v);
    }
    void One(Vec3 v) { Add(v.x, v.y, v.z); }
    void One(Quat q) { Add(q.x, q.y, q.z, q.w); }
};

uint64_t Fnv(const unsigned char* data, size_t n) {
    Hasher h;
    h.Bytes(data, n);
    return h.h;
}

template <class T>
void Put(std::string& s, T v) {
    unsigned char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    s.append(reinterpret_cast<const char*>(b), sizeof(T));
}
template <class T>
T Get(const std::string& s, size_t at) {
    T v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<T>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

struct State {
    std::mutex mutex;
    std::string bakedFolder;
    std::string bakeOutput;
    std::deque<std::pair<uint64_t, std::vector<unsigned char>>> memory;
    std::set<std::string> reported;
    NavMeshCache::Stats stats;
};
State& S() {
    static State s;
    return s;
}

bool Hand(const std::vector<unsigned char>& bytes, unsigned char** data, int* size) {
    auto* p = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!p) return false;
    std::memcpy(p, bytes.data(), bytes.size());
    *data = p;
    *size = static_cast<int>(bytes.size());
    return true;
}

void Remember(State& s, uint64_t key, std::vector<unsigned char> bytes) {
    if (s.memory.size() >= kMemoryEntries) s.memory.pop_front();
    s.memory.emplace_back(key, std::move(bytes));
}

}  // namespace

uint64_t NavMeshCache::Key(const NavSettings& st, const std::vector<ColliderShape>& solids,
                           const std::vector<NavArea>& areas) {
    Hasher h;
    h.Add(kFormat, st.cellSize, st.cellHeight, st.agentRadius, st.agentHeight, st.agentMaxClimb,
          st.agentMaxSlope, st.regionMinSize, st.regionMergeSize, st.edgeMaxLength, st.edgeMaxError,
          st.vertsPerPoly, st.detailSampleDistance, st.detailSampleMaxError);
    h.Add(static_cast<uint64_t>(solids.size()));
    for (const ColliderShape& c : solids)
        h.Add(static_cast<uint8_t>(c.kind), c.center, c.rotation, c.halfExtents, c.radius,
              c.halfSegment, c.axis);
    h.Add(static_cast<uint64_t>(areas.size()));
    for (const NavArea& a : areas) {
        for (const Vec3& v : a.corners) h.Add(v);
        h.Add(a.ymin, a.ymax, a.area);
    }
    return h.h;
}

std::string NavMeshCache::FileName(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return name;
}

std::string NavMeshCache::Serialize(uint64_t key, const unsigned char* data, int size) {
    std::string s(kMagic, sizeof kMagic);
    Put<uint32_t>(s, kFormat);
    Put<uint64_t>(s, key);
    Put<uint32_t>(s, static_cast<uint32_t>(size));
    s.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    Put<uint64_t>(s, Fnv(data, static_cast<size_t>(size)));
    return s;
}

bool NavMeshCache::Parse(const std::string& f, uint64_t key, std::vector<unsigned char>& out) {
    if (f.size() < kHeader + 8 || std::memcmp(f.data(), kMagic, sizeof kMagic) != 0) return false;
    if (Get<uint32_t>(f, 8) != kFormat || Get<uint64_t>(f, 12) != key) return false;
    uint64_t size = Get<uint32_t>(f, 20);
    if (size == 0 || f.size() != kHeader + size + 8) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(f.data() + kHeader);
    if (Get<uint64_t>(f, kHeader + size) != Fnv(data, size)) return false;
    out.assign(data, data + size);
    return true;
}

bool NavMeshCache::Build(const NavSettings& settings, const std::vector<ColliderShape>& solids,
                         const std::vector<NavArea>& areas, unsigned char** data, int* size) {
    *data = nullptr;
    *size = 0;
    State& s = S();
    uint64_t key = Key(settings, solids, areas);
    std::lock_guard lock(s.mutex);
    for (auto& [k, bytes] : s.memory)
        if (k == key) {
            ++s.stats.memoryHits;
            return Hand(bytes, data, size);
        }

    std::string folder =
        s.bakedFolder.empty() ? Assets::DefaultContentDir() + "/nav" : s.bakedFolder;
    std::string path = folder + "/" + FileName(key);
    std::string file;
    if (Files::ReadAllText(path, file)) {
        std::vector<unsigned char> bytes;
        if (Parse(file, key, bytes)) {
            ++s.stats.bakedLoads;
            bool ok = Hand(bytes, data, size);
            Remember(s, key, std::move(bytes));
            return ok;
        }
        ++s.stats.rejectedFiles;
        if (s.reported.insert(path).second)
            std::fprintf(stderr,
                         "riftrooms: %s is not a baked navigation mesh for its key; "
                         "building the mesh instead\n",
                         path.c_str());
    }

    ++s.stats.recastBuilds;
    if (!NavMeshBuilder::Build(settings, solids, areas, data, size)) return false;
    std::vector<unsigned char> bytes(*data, *data + *size);
    if (!s.bakeOutput.empty()) {
        std::string out = s.bakeOutput + "/" + FileName(key);
        if (!Files::CreateDirectory(s.bakeOutput) ||
            !Files::WriteAllText(out, Serialize(key, *data, *size)))
            std::fprintf(stderr, "riftrooms: cannot write %s\n", out.c_str());
    }
    Remember(s, key, std::move(bytes));
    return true;
}

void NavMeshCache::SetBakedFolder(std::string dir) {
    std::lock_guard lock(S().mutex);
    S().bakedFolder = std::move(dir);
}

void NavMeshCache::SetBakeOutput(std::string dir) {
    std::lock_guard lock(S().mutex);
    S().bakeOutput = std::move(dir);
}

void NavMeshCache::Reset() {
    std::lock_guard lock(S().mutex);
    S().memory.clear();
    S().reported.clear();
    S().stats = {};
}

const NavMeshCache::Stats& NavMeshCache::stats() { return S().stats; }

}  // namespace platform
