#pragma once

#include "CoreMinimal.h"
#include "Game/Cinematics/CinematicFeatureComponent.h"
#include "Game/Cinematics/CinematicSequenceBinding.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "CinematicSequenceComponent.generated.h"

class ALevelSequenceActor;
class ASequenceCinematicPlayer;
class ULevelSequence;

DECLARE_DYNAMIC_DELEGATE_OneParam(FSpawnSoftSequenceSignature, ALevelSequenceActor*, LevelSequenceActor);
DECLARE_DYNAMIC_DELEGATE_TwoParams(FLoadSoftSequenceSignature, ULevelSequence*, LevelSequenceObject, const FSoftObjectPath&, LevelSequencePath);

/**
 * The cinematic feature that plays a cinematic's level sequences: it spawns or reuses
 * level-sequence actors, binds gameplay actors into them by binding tag, starts them together
 * with a cinematic player per sequence that decides where each should be, ends them a fixed
 * number of frames before their end when the cinematic is skipped or stopped, and cleans up what
 * it spawned. Sequences can also be loaded and spawned from soft references.
 */
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicSequenceComponent : public UCinematicFeatureComponent
{
	GENERATED_BODY()

public:
	virtual void TickCinematic_Implementation(float DeltaTime) override;
	virtual void CompleteCinematic_Implementation() override;
	virtual void StopCinematic_Implementation() override;
	virtual void PrepareStopCinematic_Implementation() override;
	virtual void SkipCinematic_Implementation(FName SkipGate) override;
	virtual bool IsSkippable() const override;

	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	ALevelSequenceActor* SpawnSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void SetupSequence(ALevelSequenceActor* SequenceActor, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void SpawnSoftSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers,
		FSpawnSoftSequenceSignature Completed);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void SetupSoftSequence(ALevelSequenceActor* SequenceActor, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers,
		FSpawnSoftSequenceSignature Completed);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void LoadSoftSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, FLoadSoftSequenceSignature Completed);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void LoadSoftSequencePath(FSoftObjectPath LevelSequence, FLoadSoftSequenceSignature Completed);

	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	ALevelSequenceActor* StartSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, ASequenceCinematicPlayer* Player);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void StartSequenceByActor(ALevelSequenceActor* SequenceActor, ASequenceCinematicPlayer* Player);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	ALevelSequenceActor* StartSequenceByTag(FName SequenceTag, ASequenceCinematicPlayer* Player);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	virtual void StopSequence(ALevelSequenceActor* SequenceActor);
	// Places the sequence "Cinematics.EndSequenceOffset" frames before its end, evaluating the way.
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	bool EndSequence(ALevelSequenceActor* SequenceActor);
	// Ends every started sequence, leaves bound actors where they should stay; once a cinematic.
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	void FinishSequence();

	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	virtual bool AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor);
	UFUNCTION(BlueprintPure, Category = "Cinematic|Sequence")
	UObject* GetBindingActor(FName BindingName) const;
	UFUNCTION(BlueprintPure, Category = "Cinematic|Sequence")
	AActor* GetSpawnedActorOfClass(TSubclassOf<AActor> ActorClass) const;
	UFUNCTION(BlueprintPure, Category = "Cinematic|Sequence")
	virtual bool IsSequencePlaying(ALevelSequenceActor* SequenceActor) const;
	UFUNCTION(BlueprintPure, Category = "Cinematic|Sequence")
	virtual bool IsSequencePlaybackEndWithin(ALevelSequenceActor* SequenceActor, float Duration) const;
	UFUNCTION(BlueprintPure, Category = "Cinematic|Sequence")
	float GetSequencePlaybackPercentage(ALevelSequenceActor* SequenceActor) const;

	// The actor bound under the name (for the given sequence actor's bindings), or null.
	AActor* FindBinding(const ALevelSequenceActor* SequenceActor, FName BindingName) const;
	bool AreSequencesFinished() const { return bSequencesFinished; }
	int32 GetNumBindingEntries() const { return BindingEntries.Num(); }

	// Binds Actor into the sequence under every object binding tagged BindingName; false when
	// nothing carries the tag, an argument is missing or the game has no cinematics manager.
	static bool BindIntoSequence(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor);
	// The sequence of the actor, loading its path (and making its player) when needed.
	static ULevelSequence* EnsureSequenceLoaded(ALevelSequenceActor* SequenceActor);

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	TArray<AActor*> SequenceActors;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	TArray<ASequenceCinematicPlayer*> SequencePlayers;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	TArray<AActor*> SpawnedSequenceActors;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	TArray<AActor*> SpawnedActors;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	TArray<AActor*> DestroyableActors;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	AActor* SoftSequenceActor = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic|Sequence")
	TArray<UObject*> SoftEventReceivers;

private:
	struct FBindingEntry
	{
		TWeakObjectPtr<ALevelSequenceActor> SequenceActor;
		TWeakObjectPtr<AActor> Actor;
		TWeakObjectPtr<AActor> AttachParent;
		FCinematicSequenceBinding Binding;
		FVector KeptLocation = FVector::ZeroVector;
		FRotator KeptRotation = FRotator::ZeroRotator;
	};

	UFUNCTION()
	void HandleSequenceLoaded(ULevelSequence* LevelSequenceObject, const FSoftObjectPath& LevelSequencePath);

	void ApplyBindings(ALevelSequenceActor* SequenceActor, const TArray<FCinematicSequenceBinding>& Bindings);
	AActor* ResolveBindingActor(const FCinematicSequenceBinding& Binding) const;
	AActor* SpawnBindingActor(UClass* ActorClass);
	ALevelSequenceActor* SpawnSequenceActorDeferred();
	void AttachBoundActors(ALevelSequenceActor* SequenceActor);
	void ComputeKeptTransform(FBindingEntry& Entry) const;
	void ClearSoftState();
	void DestroySoftActorWeSpawned();
	// Each bound actor's binding handler (the actor's and its components').
	void ForEachBindingHandler(TFunctionRef<void(UObject&)> Visit) const;
	ALevelSequenceActor* AsSequenceActor(AActor* Actor) const;

	TArray<FBindingEntry> BindingEntries;
	TMap<FName, TWeakObjectPtr<UObject>> BindingActors;
	FSoftObjectPath SoftSequencePath;
	TArray<FCinematicSequenceBinding> SoftBindings;
	FSpawnSoftSequenceSignature SoftCompleted;
	bool bSoftActorSpawned = false;
	bool bSequencesFinished = false;
};
