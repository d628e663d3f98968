#pragma once

#include "CoreMinimal.h"
#include "Tickable.h"
#include "UObject/Object.h"
#include "RunOnlineReport.generated.h"

class ASocialGhost;
class UCorvainSocialManager;
class UWorld;

/*
 * A run's lines about the online services, made by the run referee only when the services are
 * configured (the engine ini's [Nimbrel] ServiceBaseUrl), so an offline run plays as before.
 * The run signs in as a first start does; once signed in it says so, and when the services
 * cannot be reached (the sign-in fails, or has not ended within SignInWaitSeconds) it warns once
 * and plays offline: the error screen the failure brings up is answered as a player answers it,
 * so the run never stands paused behind it (the report ticks itself, paused or not, for that).
 *
 * Ghosts: a death the ghost manager captures is uploaded before the run leaves (the run's exit
 * waits for the capture and the upload, UploadWaitSeconds at most), with "<player>'s death in
 * <room> uploaded as a ghost" or "<player>'s death left no ghost"; every ghost another player's
 * death put in this run is told as the run ends, "ghost of <player> in <room>, reached|not
 * reached, <outcome>" (reached: the local player stood in its room while it was there).
 */
UCLASS()
class QUILLARK_API URunOnlineReport : public UObject, public FTickableGameObject
{
	GENERATED_BODY()

public:
	using FLineSink = TFunction<void(const FString&, bool /*bWarning*/)>;
	using FRoomLabel = TFunction<FString(int32)>;

	// The configured services' address; empty when none is configured.
	static FString GetConfiguredServices();
	// A report owned by Outer (the referee) in its world, or null when no services are configured.
	static URunOnlineReport* Start(UObject* Outer, FLineSink Sink, FRoomLabel RoomLabel);

	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override { return TStatId(); }
	virtual bool IsTickable() const override;
	virtual bool IsTickableWhenPaused() const override { return true; }
	virtual UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }
	bool IsOnline() const { return State == EState::Online; }
	// A player of the run died in the room: its ghost is what the run waits for at its end.
	void NoteDeath(const FString& PlayerName, int32 Room);
	// The run is over: from now on its exit waits for a capture and an upload still running.
	void NoteRunEnded();
	bool IsHoldingExit();
	// Tells, once, what became of the run's death and of the ghosts of others met in the run.
	void CloseOnce();

	static constexpr double SignInWaitSeconds = 15.0;
	static constexpr double UploadWaitSeconds = 15.0;

private:
	enum class EState : uint8
	{
		SigningIn,
		Online,
		Offline,
	};
	struct FGhostRecord
	{
		TWeakObjectPtr<ASocialGhost> Ghost;
		FString Player;
		int32 Room = -1;
		// The room's label as the ghost was first seen: the run's next biome numbers its rooms afresh.
		FString RoomName;
		uint8 LastMode = 0;
		// The local player stood in the ghost's room while the ghost was there.
		bool bReached = false;
	};

	UCorvainSocialManager* GetSocialManager() const;
	void WatchSignIn();
	void GoOffline(const TCHAR* Why);
	void AnswerErrorScreen();
	void WatchGhosts();
	void JudgeUpload();
	void ReportGhosts();
	double Now() const;

	FLineSink Sink;
	FRoomLabel RoomLabel;
	EState State = EState::SigningIn;
	double SignInDeadline = 0.0;
	// The dead player and the room of the run's death, once it came.
	FString DeadPlayer;
	int32 DeathRoom = -1;
	int32 UploadsBeforeDeath = 0;
	double UploadDeadline = -1.0;
	bool bUploadJudged = false;
	bool bClosed = false;
	TArray<FGhostRecord> Ghosts;
};
