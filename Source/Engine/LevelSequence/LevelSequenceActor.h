#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/SoftObjectPath.h"
#include "LevelSequenceActor.generated.h"

class ULevelSequence;
class ULevelSequencePlayer;

USTRUCT(BlueprintType)
struct LEVELSEQUENCE_API FLevelSequencePlaybackSettings
{
	GENERATED_BODY()

	// Where playback starts, in seconds; 0 or less: the sequence's start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Playback")
	float StartTime = 0.f;
};

/**
 * The actor that plays a level sequence in the world: a sequence (or the soft path of one, loaded
 * when the player is made), a player, objects bound to the sequence's object bindings, and the
 * objects its events call. Actors a sequence drives are attached to it while it runs, which is
 * how gameplay tells that an actor is part of a cinematic. A sequence whose range cannot play is
 * refused at load with one warning: the actor then has no sequence.
 */
UCLASS()
class LEVELSEQUENCE_API ALevelSequenceActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelSequenceActor();

	virtual void Tick(float DeltaSeconds) override;

	void SetSequence(ULevelSequence* InSequence);
	// The loaded sequence, or null while it is only a path (or was refused).
	ULevelSequence* GetSequence() const { return LoadedSequence; }
	// Loads the sequence path now when needed; null for nothing playable.
	ULevelSequence* LoadSequence();
	// Makes the player of the loaded sequence (loading it first).
	void InitializePlayer();
	ULevelSequencePlayer* GetSequencePlayer() const { return SequencePlayer; }

	void SetEventReceivers(const TArray<AActor*>& InReceivers) { AdditionalEventReceivers = InReceivers; }
	void SetReplicatePlayback(bool bInReplicatePlayback) { bReplicatePlayback = bInReplicatePlayback; }

	// Binds Actor to the object binding; without bAllowBindingsFromAsset it replaces what the
	// asset would bind.
	void AddBinding(int32 BindingIndex, AActor* Actor, bool bAllowBindingsFromAsset = false);
	TArray<AActor*> GetBoundActors(int32 BindingIndex) const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	FSoftObjectPath LevelSequence;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	FLevelSequencePlaybackSettings PlaybackSettings;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	TArray<AActor*> AdditionalEventReceivers;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	bool bReplicatePlayback = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Sequence")
	ULevelSequencePlayer* SequencePlayer = nullptr;

private:
	// Whether the sequence can play; warns once when not.
	bool AcceptSequence(ULevelSequence* Candidate);

	UPROPERTY(Transient)
	ULevelSequence* LoadedSequence = nullptr;

	struct FBoundActor
	{
		int32 BindingIndex = INDEX_NONE;
		TWeakObjectPtr<AActor> Actor;
	};
	TArray<FBoundActor> Bindings;
	bool bWarnedUnplayable = false;
};
