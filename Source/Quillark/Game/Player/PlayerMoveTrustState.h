#pragma once

#include "CoreMinimal.h"
#include "Logging/LogRateLimiter.h"

// What the host holds a co-op client's own movement claims against, kept on the host's copy of
// the client's character: the teleport the host's own logic gave the character last (the only
// one the client may echo back), and one limiter per kind of refused claim.
struct FPlayerMoveTrustState
{
	// A client's echo of the host's teleport may differ from it by the rounding of the transform.
	static constexpr float IssuedTransformTolerance = 0.01f;

	FTransform IssuedTransform = FTransform::Identity;
	bool bIssuedTransformPending = false;
	FLogRateLimiter RefusedTransformWarning;
	FLogRateLimiter RefusedHazardPullWarning;
};
