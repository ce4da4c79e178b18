#pragma once

// How drawn pixels combine with the pixels already there.
enum class CompositeOp {
    SourceOver, // the usual blending
    Copy,       // replace the covered pixels, alpha included
};
