#pragma once

#include "CoreMinimal.h"

// The float curves an evaluation produces, by name (a few per pose: a small list).
struct ENGINE_API FBlendedCurve
{
	void Set(FName CurveName, float Value);
	// 0 for a curve that was not set.
	float Get(FName CurveName) const;
	bool Exists(FName CurveName) const { return Find(CurveName) != nullptr; }
	int32 Num() const { return Elements.Num(); }
	void Empty() { Elements.Reset(); }
	void CopyFrom(const FBlendedCurve& Other) { Elements = Other.Elements; }

	struct FElement
	{
		FName Name;
		float Value = 0.f;
	};
	const TArray<FElement>& GetElements() const { return Elements; }

private:
	const FElement* Find(FName CurveName) const;

	TArray<FElement> Elements;
};
