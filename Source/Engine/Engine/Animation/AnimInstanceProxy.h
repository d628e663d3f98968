#pragma once

#include "CoreMinimal.h"
#include "AnimInstanceProxy.generated.h"

class UAnimInstance;

// The part of an anim instance that its graph's evaluation reads and writes. Made once per anim
// instance by CreateAnimInstanceProxy (a subclass makes its own kind) and deleted with it.
USTRUCT()
struct ENGINE_API FAnimInstanceProxy
{
	GENERATED_BODY()

	FAnimInstanceProxy() = default;
	explicit FAnimInstanceProxy(UAnimInstance* InAnimInstance) : AnimInstanceObject(InAnimInstance) {}
	virtual ~FAnimInstanceProxy() = default;

	UAnimInstance* GetAnimInstanceObject() const { return AnimInstanceObject; }

private:
	UAnimInstance* AnimInstanceObject = nullptr;
};
