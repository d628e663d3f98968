#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include <cfloat>
#include "AIPerceptionTypes.generated.h"

class UAISense;

AIMODULE_API DECLARE_LOG_CATEGORY_EXTERN(LogAIPerception, Log, All);

// The id of one sense class, the same in every world; the index of the sense's stimulus in a
// perceived actor's record.
struct AIMODULE_API FAISenseID
{
	static constexpr uint8 InvalidIndex = 255;

	FAISenseID() = default;
	explicit FAISenseID(uint8 InIndex)
		: Index(InIndex)
	{
	}

	// The id of a sense class, given out the first time the class is asked for.
	static FAISenseID FromSenseClass(TSubclassOf<UAISense> SenseClass);
	static FAISenseID InvalidID() { return FAISenseID(); }

	bool IsValid() const { return Index != InvalidIndex; }
	bool operator==(const FAISenseID& Other) const { return Index == Other.Index; }
	bool operator!=(const FAISenseID& Other) const { return Index != Other.Index; }

	uint8 Index = InvalidIndex;
};

// One listener's slot in its world's perception system.
typedef int32 FPerceptionListenerID;

/**
 * What one sense last told a listener of one actor. Its age counts seconds since it was last
 * sensed; a stimulus that is no longer sensed expires once its age reaches its expiration age
 * (0 keeps it for ever).
 */
USTRUCT(BlueprintType)
struct AIMODULE_API FAIStimulus
{
	GENERATED_BODY()

	static constexpr float NeverHappenedAge = FLT_MAX;

	FAIStimulus();
	FAIStimulus(FAISenseID InType, float InStrength, const FVector& InStimulusLocation, const FVector& InReceiverLocation, bool bInSuccessfullySensed);

	float GetAge() const { return Strength > 0.f ? Age : NeverHappenedAge; }
	// Ages by DeltaSeconds (never below 0); false once it is no longer sensed and too old.
	bool AgeStimulus(float DeltaSeconds);
	void MarkExpired();
	// Keeps where and how strongly it was last sensed; only its age goes on.
	void MarkNoLongerSensed() { bSuccessfullySensed = false; }
	void SetExpirationAge(float InExpirationAge) { ExpirationAge = InExpirationAge; }

	bool IsValid() const { return Type.IsValid(); }
	bool WasSuccessfullySensed() const { return bSuccessfullySensed; }
	bool IsExpired() const { return bExpired; }
	// Sensed now (not only remembered).
	bool IsActive() const { return bSuccessfullySensed && !bExpired; }

	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	float Age = 0.f;
	// 0: never expires.
	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	float ExpirationAge = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	float Strength = -1.f;
	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	FVector StimulusLocation = FVector(FLT_MAX);
	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	FVector ReceiverLocation = FVector(FLT_MAX);
	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	FName Tag;

	FAISenseID Type;

protected:
	UPROPERTY(BlueprintReadWrite, Category = "AI|Perception")
	uint32 bSuccessfullySensed : 1;
	uint32 bExpired : 1;
};

// Which attitudes a sense reports: of the listener towards the sensed actor's team.
USTRUCT(BlueprintType)
struct AIMODULE_API FAISenseAffiliationFilter
{
	GENERATED_BODY()

	FAISenseAffiliationFilter();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sense")
	uint32 bDetectEnemies : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sense")
	uint32 bDetectNeutrals : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sense")
	uint32 bDetectFriendlies : 1;

	// One bit per ETeamAttitude value.
	uint8 GetAsFlags() const;
};

// What a listener knows of one actor: each sense's last stimulus, by sense id.
struct AIMODULE_API FActorPerceptionInfo
{
	explicit FActorPerceptionInfo(AActor* InTarget = nullptr);

	// Some sense senses it now.
	bool HasAnyCurrentStimulus() const;
	// Some sense still remembers it (sensed now, or lost and not yet expired).
	bool HasAnyKnownStimulus() const;
	bool IsSenseActive(FAISenseID Sense) const;
	bool IsSenseRegistered(FAISenseID Sense) const;
	FVector GetLastStimulusLocation() const;

	TWeakObjectPtr<AActor> Target;
	TArray<FAIStimulus, TInlineAllocator<2>> LastSensedStimuli;
	bool bIsHostile = false;
};
