// The workbench's JSON members, streamed into the object a json_writer has
// open, in the order they are written; each is absent when the sections
// leave its section out.
#pragma once

#include "explain.h"
#include "json_writer.h"

namespace lossless {

// closures, keys, keys_complete, key_proofs, prime, nonprime, in_every_key,
// in_no_key, cover, subschemas, schema, design.
void write_workbench_members(json_writer& w, const explanation& e);

}  // namespace lossless
