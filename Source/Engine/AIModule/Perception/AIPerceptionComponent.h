#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AIPerceptionTypes.h"
#include "Templates/SubclassOf.h"
#include "AIPerceptionComponent.generated.h"

class AAIController;
class UAISense;
class UAISenseConfig;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPerceptionUpdatedDelegate, const TArray<AActor*>&, UpdatedActors);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorPerceptionUpdatedDelegate, AActor*, Actor, FAIStimulus, Stimulus);

/**
 * What one AI perceives: for every actor its senses told it of, each sense's last stimulus. It
 * listens from begin of play to end of play through its world's perception system, which hands it
 * stimuli once a frame. An actor is perceived while some sense senses it; once no sense does, it
 * is remembered until each stimulus is older than its sense's MaxAge, then forgotten. A destroyed
 * actor is dropped at the next update.
 *
 * OnTargetPerceptionUpdated tells each change of whether an actor is sensed (first sighting,
 * sighting lost); OnPerceptionUpdated then lists the actors that changed in that update.
 */
UCLASS(ClassGroup = AI, meta = (BlueprintSpawnableComponent))
class AIMODULE_API UAIPerceptionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAIPerceptionComponent();
	explicit UAIPerceptionComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Adds the config, or takes the place of the one for the same sense.
	void ConfigureSense(UAISenseConfig& SenseConfig);
	UAISenseConfig* GetSenseConfig(const FAISenseID& SenseID) const;
	const TArray<UAISenseConfig*>& GetSensesConfig() const { return SensesConfig; }

	void SetDominantSense(TSubclassOf<UAISense> InDominantSense);
	TSubclassOf<UAISense> GetDominantSense() const { return DominantSense; }
	FAISenseID GetDominantSenseID() const { return FAISenseID::FromSenseClass(DominantSense); }

	// Actors some sense (that one, or any when SenseToUse is null) senses now.
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void GetCurrentlyPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const;
	// Actors sensed now or still remembered.
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void GetKnownPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const;
	const FActorPerceptionInfo* GetActorInfo(const AActor& Actor) const;

	// Forgets every actor; the senses tell again what they still sense.
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	virtual void ForgetAll();

	// A disabled sense tells nothing, and what it sensed is forgotten at once.
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void SetSenseEnabled(TSubclassOf<UAISense> SenseClass, const bool bEnable);
	bool IsSenseEnabled(FAISenseID SenseID) const;

	// Tells the perception system the senses or their settings changed.
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void RequestStimuliListenerUpdate();

	// From the eyes of the pawn its controller possesses; else from its owner.
	void GetLocationAndDirection(FVector& OutLocation, FVector& OutDirection) const;
	// The same from a body already found.
	static void GetEyesOf(const AActor* Body, FVector& OutLocation, FVector& OutDirection);
	const AActor* GetBodyActor() const;
	FGenericTeamId GetTeamIdentifier() const;

	// The perception system's side.
	FPerceptionListenerID GetListenerId() const { return PerceptionListenerId; }
	void StoreListenerId(FPerceptionListenerID InId) { PerceptionListenerId = InId; }
	void RegisterStimulus(AActor& Source, const FAIStimulus& Stimulus);
	// Takes in what the senses told and tells the changes; true when it told any (the handlers may
	// have destroyed actors or changed what any listener knows). Without bGameRanSinceAgeing the
	// game has not run since AgeStimuli dropped the dead data, so there is none to look for.
	bool ProcessStimuli(bool bGameRanSinceAgeing = true);
	// Ages every stimulus and drops the dead data.
	void AgeStimuli(float DeltaSeconds);

	UPROPERTY(BlueprintAssignable)
	FPerceptionUpdatedDelegate OnPerceptionUpdated;

	UPROPERTY(BlueprintAssignable)
	FActorPerceptionUpdatedDelegate OnTargetPerceptionUpdated;

protected:
	UPROPERTY(EditDefaultsOnly, Instanced, Category = "AI Perception")
	TArray<UAISenseConfig*> SensesConfig;

	UPROPERTY(EditDefaultsOnly, Category = "AI Perception")
	TSubclassOf<UAISense> DominantSense;

private:
	struct FStimulusToProcess
	{
		TWeakObjectPtr<AActor> Source;
		FAIStimulus Stimulus;
	};

	FActorPerceptionInfo& FindOrAddInfo(AActor& Actor);
	void RemoveDeadData();
	// Of an actor destroyed or no longer known by any sense.
	static bool IsDeadData(const FActorPerceptionInfo& Info);

	TMap<const AActor*, FActorPerceptionInfo> PerceptualData;
	TArray<FStimulusToProcess> StimuliToProcess;
	// The changes of one update, told once the update is done with the perceptual data.
	TArray<FStimulusToProcess> Changes;
	// Reused by every update's OnPerceptionUpdated.
	TArray<AActor*> UpdatedActors;
	// One bit per sense id, set while that sense is disabled.
	uint64 DisabledSenses = 0;
	FPerceptionListenerID PerceptionListenerId = INDEX_NONE;
	bool bRegistered = false;
};
