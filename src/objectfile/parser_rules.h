#pragma once
// Where the simulator's two CSV parsers differ, as data: one row each, both read with BVE-TS
// hacks on (the game's default). Shared code reads these rules instead of keeping two parsers.

#include "objectfile/object_model.h"

namespace tessaly::objectfile {

struct ParserRules {
    Parser parser;
    // Reading lines
    bool keepsAllBlankArguments;  // "Cube," keeps one empty argument (all blank: none dropped)
    bool reportsUnknownCommands;  // unknown names are Errors (else silently ignored)
    bool takesB3dNames;           // "Vertex", "Face", a leading 1, 2, ...: run with a Warning
    bool warnsExtraArguments;     // "At most N arguments are expected"
    // Commands
    bool warnsShapeWithoutArguments;    // "Cube" alone: Warning, nothing made
    bool cubeSizesFollowFirst;          // "Cube, 2" is "Cube, 2, 2, 2"
    double invalidCubeSize;             // what an unreadable Cube size becomes
    double cylinderRadiusDefault;       // a missing radius
    bool cylinderCountRounds;           // round half to even; otherwise truncate
    bool badFirstFaceIndexIsZero;       // hacks: an unreadable first index reads 0
    bool letterOIndexIsZero;            // "o" typed for 0
    bool badFaceIndexStopsList;         // an unreadable index ends the list (else drops the face)
    bool negativeIndexLosesObject;      // an exception in the parser
    bool repeatedFace2LeavesEmptyFace;  // else the repeated AddFace2 is dropped
    // A face corner whose place is below the number of AddVertex lines of the mesh builder, naming
    // a vertex at or past that number (one Cube or Cylinder made), makes the parser fail.
    bool cornerPastAddVertexLosesObject;
    // Scale reads its factors as the other vectors: blank ones 0, each zero an Error read as 1,
    // none at all a Warning. Else blank ones are 1, an unreadable one an Error that scales by 0,
    // and a typed 0 an Error read as 1.
    bool scaleReadsAVector;
    // Named values (SetBlendMode, SetWrapMode): the exact name or a whole number, an empty value
    // failing; else the name in any case, an empty value taking the default.
    bool namedValuesMatchCase;
    bool checksBlendModeOnlyWithGlow;  // BlendMode checked only when a GlowHalfDistance follows
    bool readsGlowHalfDistance;        // an unreadable GlowHalfDistance is an Error
    bool checksCrossfadingValue;       // EnableCrossfading takes true or false
    bool warnsVertexAfterTexture;  // AddVertex before any CreateMeshBuilder or after LoadTexture
    bool illegalTextureNameLosesObject;
    bool warnsEmptyTextureName;
    bool blankCoordinateIndexIsVertexZero;  // else the SetTextureCoordinates line is ignored
    bool warnsEmptyCoordinate;
    bool warnsMissingTransparentColor;
};

inline constexpr ParserRules kCurrentRules{
    .parser = Parser::Current,
    .keepsAllBlankArguments = true,
    .reportsUnknownCommands = false,
    .takesB3dNames = false,
    .warnsExtraArguments = false,
    .warnsShapeWithoutArguments = true,
    .cubeSizesFollowFirst = false,
    .invalidCubeSize = 0.0,
    .cylinderRadiusDefault = 1.0,
    .cylinderCountRounds = false,
    .badFirstFaceIndexIsZero = true,
    .letterOIndexIsZero = true,
    .badFaceIndexStopsList = true,
    .negativeIndexLosesObject = true,
    .repeatedFace2LeavesEmptyFace = true,
    .cornerPastAddVertexLosesObject = false,
    .scaleReadsAVector = true,
    .namedValuesMatchCase = true,
    .checksBlendModeOnlyWithGlow = true,
    .readsGlowHalfDistance = false,
    .checksCrossfadingValue = false,
    .warnsVertexAfterTexture = false,
    .illegalTextureNameLosesObject = true,
    .warnsEmptyTextureName = true,
    .blankCoordinateIndexIsVertexZero = false,
    .warnsEmptyCoordinate = true,
    .warnsMissingTransparentColor = false,
};

inline constexpr ParserRules kLegacyRules{
    .parser = Parser::Legacy,
    .keepsAllBlankArguments = false,
    .reportsUnknownCommands = true,
    .takesB3dNames = true,
    .warnsExtraArguments = true,
    .warnsShapeWithoutArguments = false,
    .cubeSizesFollowFirst = true,
    .invalidCubeSize = 1.0,
    .cylinderRadiusDefault = 0.0,
    .cylinderCountRounds = true,
    .badFirstFaceIndexIsZero = false,
    .letterOIndexIsZero = false,
    .badFaceIndexStopsList = false,
    .negativeIndexLosesObject = false,
    .repeatedFace2LeavesEmptyFace = false,
    .cornerPastAddVertexLosesObject = true,
    .scaleReadsAVector = false,
    .namedValuesMatchCase = false,
    .checksBlendModeOnlyWithGlow = false,
    .readsGlowHalfDistance = true,
    .checksCrossfadingValue = true,
    .warnsVertexAfterTexture = true,
    .illegalTextureNameLosesObject = false,
    .warnsEmptyTextureName = false,
    .blankCoordinateIndexIsVertexZero = true,
    .warnsEmptyCoordinate = false,
    .warnsMissingTransparentColor = true,
};

}  // namespace tessaly::objectfile
