#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TimeDilationManagerComponent.generated.h"

// One passing change of a track's speed: it blends in, holds and blends out, then runs out.
//
// Dilation is the change from normal speed at full strength: -0.5 halves the track's speed,
// 0 changes nothing. At a point of its life the entry's weight w is 0..1 (rising linearly over
// BlendInTime, 1 for HoldTime, falling linearly over BlendOutTime) and its factor is
// 1 + Dilation * w. Times are real seconds, so a slowed world does not lengthen its own slow-down;
// a time that is negative or not a number counts as 0, and a Dilation that is not a number as 0.
USTRUCT(BlueprintType)
struct ZRNGAME_API FTransientTimeDilation
{
	GENERATED_BODY()

	// The track that slows or speeds up the whole world.
	static const FName WorldTrackName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDilation")
	FName Track;

	// The speed the entry gives its track once blended in: 1 normal, 0.3 slow motion (a speed
	// below 0 counts as 0, one that is no number as 1).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDilation")
	float Dilation = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDilation")
	float BlendInTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDilation")
	float HoldTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDilation")
	float BlendOutTime = 0.f;

	// What the dilation is for: an actor's time-dilation component applies only the names it
	// accepts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDilation")
	FName Name;

	// A negative hold keeps the entry at its speed until it is popped.
	bool IsHeldUntilPopped() const;
	// Blend-in plus hold plus blend-out; the largest float for an entry held until popped.
	float GetTotalTime() const;
	// The factor this entry gives its track Elapsed seconds into its life.
	float GetFactorAt(float Elapsed) const;
};

// Live passing dilations under their ids, advanced on real time and retired once run out; the
// world's manager and each actor's time-dilation component keep one each.
class ZRNGAME_API FTransientTimeDilationStack
{
public:
	// Returns the new entry's id (never -1).
	int32 Push(const FTransientTimeDilation& Dilation);
	// False for an id that is not live.
	bool Pop(int32 Id);
	bool Contains(int32 Id) const;
	// Gives a live entry a new speed; false for an id that is not live.
	bool Update(int32 Id, float Dilation);
	int32 Num() const { return Entries.Num(); }
	void Reset() { Entries.Reset(); }
	// Ages every entry by the seconds and retires those that ran out.
	void Advance(float RealSeconds);
	// The product of the factors of the live entries the filter takes.
	float GetProduct(TFunctionRef<bool(const FTransientTimeDilation&)> Filter) const;

private:
	struct FEntry
	{
		int32 Id = -1;
		FTransientTimeDilation Dilation;
		float Elapsed = 0.f;
	};

	TArray<FEntry> Entries;
	int32 NextId = 0;
};

// The in-house time-dilation manager of a level; games own one on their game state.
//
// A stack of passing dilations per track: a track's speed is its base (SetTrackTimeDilation,
// 1.0 by default) times the factors of its live entries. The world track's speed, held to the
// world settings' global limits, becomes the world settings' dilation whenever it changes, so
// the manager leaves a dilation someone else set alone until its own entries change the world.
// Entries are advanced and retired in the manager's tick.
//
// Dilation can be switched off under a name (a cinematic switches it off under "Cinematic"):
// while any name holds it off every track runs at normal speed; entries still age, so one that
// runs out meanwhile is gone when the last name lets go.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UTimeDilationManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTimeDilationManagerComponent();

	// The manager on the world's game state, or null.
	static UTimeDilationManagerComponent* TryGetInstance(const UObject* WorldContextObject);

	// Starts the dilation; returns its id (never -1) for PopTimeDilation and HasTimeDilation.
	int32 PushTimeDilation(const FTransientTimeDilation& Dilation);
	// Ends the dilation at once; false for an id that is not live (unknown, popped or run out).
	bool PopTimeDilation(int32 Id);
	// Whether the dilation is live: pushed, not popped and not yet run out.
	bool HasTimeDilation(int32 Id) const;
	// Gives a live dilation a new speed (its Dilation), where it stands in its life; false for an
	// id that is not live.
	bool UpdateTimeDilation(int32 Id, float Dilation);
	int32 GetNumTimeDilations() const { return Entries.Num(); }

	// A track's speed now: its base times its live entries' factors (the world track held to the
	// world settings' limits).
	float GetTrackTimeDilation(FName Track) const;
	// A track's base speed.
	void SetTrackTimeDilation(FName Track, float Dilation);

	// Switches dilation off (or on again) for the named reason; a none name is ignored.
	void SetTimeDilationDisabled(FName Name, bool bDisabled);
	// Whether some name holds dilation off.
	bool IsTimeDilationDisabled() const { return DisabledBy.Num() > 0; }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	// Writes the world track's speed into the world settings when it moved since the last write.
	void ApplyWorldTrack();

	TMap<FName, float> TrackDilations;
	// The names that hold dilation off.
	TArray<FName> DisabledBy;
	FTransientTimeDilationStack Entries;
	// The world dilation this manager wrote last; the world starts at normal speed.
	float AppliedWorldDilation = 1.f;
};
