#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimTypes.h"
#include "Game/Animation/CharacterAnimAction_SingleBase.h"
#include "CharacterAnimAction_Montage.generated.h"

class UAnimMontage;

// An action that plays one montage. From the markers on the montage's timeline it caches its
// segments, its delta-correction windows and the times of its hitbox attacks; designer settings
// of those tables (segment length overrides, window tuning, hitbox names) survive a re-cache.
UCLASS(BlueprintType)
class QUILLARK_API UCharacterAnimAction_Montage : public UCharacterAnimAction_SingleBase
{
	GENERATED_BODY()

public:
	UAnimMontage* GetMontage() const { return Montage; }
	const TArray<FMontageActionSegment>& GetSegments() const { return EventSegments; }
	virtual float GetDuration() const override { return Duration; }

	// Stores the montage and rebuilds the cache from it.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void SetMontage(UAnimMontage* InMontage);

	UFUNCTION(BlueprintPure, Category = "Animation")
	bool TryGetCorrectionWindow(uint8 ID, FAnimDeltaCorrectionWindow& OutWindow) const;

	// The first segment with StartTime - 0.1 < Time < EndTime.
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool TryGetSegmentAtTime(float Time, FMontageActionSegment& OutSegment) const;

	UFUNCTION(BlueprintPure, Category = "Animation")
	bool TryGetSegmentFromIndex(int32 Index, FMontageActionSegment& OutSegment) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	UAnimMontage* Montage = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TArray<FMontageActionSegment> EventSegments;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TMap<uint8, FAnimDeltaCorrectionWindow> CorrectionWindows;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float Duration = 0.f;

	// Root-motion movement zeroes the character's velocity when its correction for this ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bResetVelocityAfterAction = true;

protected:
	virtual void RefreshAnimationData() override { PostProcessMontageData(); }

	UFUNCTION()
	void PostProcessMontageData();
	UFUNCTION()
	void CacheEventSegments(TArray<FAnimNotifyEvent> Notifies);
	UFUNCTION()
	void CacheHitboxAttackRequests(TArray<FAnimNotifyEvent> Notifies);
	UFUNCTION()
	void CacheDeltaCorrectionWindows(TArray<FAnimNotifyEvent> Notifies);
	UFUNCTION()
	void ResetCorrectionWindows();

private:
	// Settles a window's unset times and keeps all three inside the montage's unblended part.
	void ClampCorrectionWindow(FAnimDeltaCorrectionWindow& Window) const;
};
