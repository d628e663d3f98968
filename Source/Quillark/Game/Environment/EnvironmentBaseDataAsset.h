#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "EnvironmentBaseDataAsset.generated.h"

/**
 * The common base of the five environment settings (rain, wind, fog, light, sky). The
 * environment controller eases a current asset towards a target one, and bounds and variants
 * are assets of the same kinds. A source, target or bound of another class than the asset's own
 * counts as absent for the values of its kind.
 */
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentBaseDataAsset : public UPrimaryDataAsset
{
	GENERATED_BODY()

public:
	// How fast the controller eases towards an asset of this kind (the target's speed is used).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	float InterpSpeed = 5.f;

	// Every value of Source (a snap: InterpTo with a speed of -1).
	virtual void SetFrom(const UEnvironmentBaseDataAsset* Source, const UEnvironmentBaseDataAsset* Default);
	// Every value towards Target's at a constant-rate ease; a speed of 0 or less snaps.
	virtual void InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed);
	// A + (B - A) * Alpha, only when both are given.
	virtual void LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha);
	// Every value into [Min, Max].
	virtual void ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max);
	virtual FString GetDebugString() const;

protected:
	static float Ease(float Current, float Target, float DeltaTime, float Speed);

	// The plain float values of a kind, as a table of its members, eased, lerped or clamped
	// together (Clamp: the first Count of them).
	template <typename T, int32 N>
	static void EaseValues(T& This, const T& Target, float T::*const (&Values)[N], float DeltaTime, float Speed)
	{
		for (float T::*Value : Values)
		{
			This.*Value = Ease(This.*Value, Target.*Value, DeltaTime, Speed);
		}
	}
	template <typename T, int32 N>
	static void LerpValues(T& This, const T& A, const T& B, float T::*const (&Values)[N], float Alpha)
	{
		for (float T::*Value : Values)
		{
			This.*Value = FMath::Lerp(A.*Value, B.*Value, Alpha);
		}
	}
	template <typename T, int32 N>
	static void ClampValues(T& This, const T& Min, const T& Max, float T::*const (&Values)[N], int32 Count = N)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			This.*Values[Index] = FMath::Clamp(This.*Values[Index], Min.*Values[Index], Max.*Values[Index]);
		}
	}
};
