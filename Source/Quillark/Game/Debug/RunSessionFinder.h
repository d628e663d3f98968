#pragma once

#include "CoreMinimal.h"
#include "Tickable.h"
#include "UObject/Object.h"
#include "RunSessionFinder.generated.h"

class UCorvainSocialManager;
class UWorld;
struct FSocialFindSessionsResult;

/*
 * A run that joins its host's co-op game without an address (-RunFindSession[=S]): the world it
 * starts in is only where it waits. Once the social layer is online (it hosts its own party and
 * session, as every signed-in game does) it searches the sessions, once a second, and joins the
 * first one found with a host address the way an accepted invitation is joined: the multiplayer
 * state machine leaves its own session, joins the found one and travels to its host, whose world
 * the run then plays. It says "found session <id> of <host> at <address>, joining".
 *
 * It never waits for ever: with nothing joined within the wait, or when play ends first (the
 * frame limit), it ends the run with one line saying how far it came ("no session joined in 20 s:
 * none found (19 searches)") and the process with status 1. A world left by the join itself says
 * nothing more; the joined world's run follows.
 */
UCLASS()
class QUILLARK_API URunSessionFinder : public UObject, public FTickableGameObject
{
	GENERATED_BODY()

public:
	using FLineSink = TFunction<void(const FString&)>;

	// A finder owned by Outer (the referee) in its world, waiting WaitSeconds at most.
	static URunSessionFinder* Start(UObject* Outer, float WaitSeconds, FLineSink Sink);

	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override { return TStatId(); }
	virtual bool IsTickable() const override;
	// A network error screen may pause the game: the wait goes on behind it.
	virtual bool IsTickableWhenPaused() const override { return true; }
	virtual UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }

	// The world ends: by the join's travel (bTravel, once a session is being joined) that is the
	// join done; any other end before a join is the run's end, told with how far it came.
	void NoteWorldEnded(bool bTravel);
	bool IsFinished() const { return State == EState::Left || State == EState::Failed; }

	// A search is asked again this long after the last one ended with nothing to join.
	static constexpr double SearchIntervalSeconds = 1.0;
	// The process's status when no session was joined.
	static constexpr int32 NotJoinedExitStatus = 1;

private:
	enum class EState : uint8
	{
		WaitingForOnline,
		Searching,
		Joining,
		Left,
		Failed,
	};

	UCorvainSocialManager* GetSocialManager() const;
	void Search(UCorvainSocialManager& Social);
	void OnSearched(const FSocialFindSessionsResult& Result);
	void Fail(const FString& Why);
	// How far the wait came, e.g. "none found (3 searches)".
	FString DescribeProgress() const;
	double Now() const;

	FLineSink Sink;
	EState State = EState::WaitingForOnline;
	float WaitSeconds = 0.f;
	double Deadline = 0.0;
	double NextSearchAt = 0.0;
	bool bSearching = false;
	int32 Searches = 0;
	// The session being joined, as its line named it.
	FString Joining;
};
