#pragma once
// The named checks of a content record's Validate. A record is a struct with defaults, a
// static Fields (its field table, FieldTable.h) and, where it has limits, a Validate that
// states them:
//
//   struct PortalSpec {
//       float radius = 1.5f;
//       int uses = 1;
//       template <class T> static void Fields(FieldTable<T>& f) {
//           f.Field("radius", &PortalSpec::radius).Field("uses", &PortalSpec::uses);
//       }
//       void Validate(const RecordChecks& need) const {
//           need(radius > 0, "radius", "a number above 0");
//           need(uses >= 1, "uses", "an integer of at least 1");
//       }
//   };
//   PortalSpec p = ReadRecord<PortalSpec>(json, ReadContext{file, "portal"});
//
// ReadRecord (FieldTable.h) reads every field present (an unknown key or a value of the
// wrong form is a ContentError at its path), then runs Validate, whose failures name the
// field below the record as the author wrote it ("portal.radius", "rooms[3].spawns[1]").
// A record that is a field of another is validated the same way as it is read.
#include <string>
#include <string_view>

#include "platform/content/ReadContext.h"

namespace platform {

/// need(ok, field, expected) throws a ContentError at the record's path joined with `field`
/// (a key, or a path below the record such as "boxes[2].size") unless ok.
class RecordChecks {
public:
    explicit RecordChecks(const ReadContext& at) : at_(at) {}
    void operator()(bool ok, std::string_view field, const std::string& expected) const {
        if (!ok) at_.Field(field).Fail(expected);
    }
    /// The record's own place, for checks of the record as a whole.
    const ReadContext& at() const { return at_; }

private:
    const ReadContext& at_;
};

}  // namespace platform
