#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimMontage.generated.h"

class UAnimInstance;

UENUM()
enum class EMontagePlayReturnType : uint8
{
	// The montage's length in seconds of the montage.
	MontageLength,
	// The seconds of play time it takes at the requested rate.
	Duration,
};

// A montage: an animation that gameplay plays on a character by code, with its own notifies
// and curves. No sections or slots: it plays from its start position to its end.
UCLASS(BlueprintType)
class ENGINE_API UAnimMontage : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Montage")
	float BlendOutTime = 0.25f;
};

// One playing of a montage on an anim instance.
struct ENGINE_API FAnimMontageInstance
{
	UAnimMontage* Montage = nullptr;
	float Position = 0.f;
	float PlayRate = 1.f;
	bool bPlaying = true;
	// Indices of the montage's notify states whose window the position is in.
	TArray<int32> ActiveNotifyStates;

	int32 GetInstanceID() const { return InstanceID; }
	bool IsActive() const { return bActive; }
	float GetPosition() const { return Position; }
	float GetPlayRate() const { return PlayRate; }
	void SetPosition(float InPosition) { Position = InPosition; }
	void SetPlayRate(float InPlayRate) { PlayRate = InPlayRate; }

private:
	friend class UAnimInstance;
	int32 InstanceID = INDEX_NONE;
	bool bActive = true;
};
