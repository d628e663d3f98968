#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostRecorderComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialTask.h"
#include "Game/Weapons/PlayerGun.h"
#include "Components/PoseableMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Misc/Optional.h"
#include "GhostManagerTestTypes.generated.h"

class ULevel;

// A corpse request of the fake services: it ends on the poll after it starts, as answered.
template <typename TResult>
struct TFakeCorpseTask : public TSocialTask<TResult>
{
	TFakeCorpseTask(bool bInSucceed, TResult InResult)
		: bSucceed(bInSucceed)
	{
		this->Result = MoveTemp(InResult);
	}

	virtual bool Start() override
	{
		this->bSucceeded = bSucceed;
		this->bDone = true;
		return true;
	}

	bool bSucceed;
};

// The social manager in front of fake requests: uploads are kept, a fit query answers the corpse
// set (or fails without one), the data request fails as the real one does. With bUseServices the
// manager's own requests go to the online services instead.
UCLASS()
class UGhostTestSocialManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	using UCorvainSocialManager::PollTasks;

	// Replies go nowhere: each is kept, and its send ends on the poll after it starts.
	virtual FSocialFuture<FSocialCorpseReplyData> SubmitPlayerCorpseReplyData(FString RecipientAccountId, const FSocialCorpseReplyData& Reply) override
	{
		SentReplies.Add(Reply);
		return QueueTask<TFakeCorpseTask<FSocialCorpseReplyData>>(true, Reply);
	}
	TArray<FSocialCorpseReplyData> SentReplies;

	// The account's display name as a finished look-up left it.
	void KnowUsername(const FString& Account, const FString& Name) { ResolvedUsernames.Add(Account, Name); }

	virtual FSocialFuture<FSocialSubmittedCorpseData> SubmitCorpseData(const TArray<FSocialGhostReplay>& Replays) override
	{
		if (bUseServices)
		{
			return UCorvainSocialManager::SubmitCorpseData(Replays);
		}
		Submitted.Append(Replays);
		++SubmitCalls;
		return QueueTask<TFakeCorpseTask<FSocialSubmittedCorpseData>>(bSubmitSucceeds, FSocialSubmittedCorpseData());
	}

	virtual FSocialFuture<FSocialCorpse> RequestFitCorpseData(const FString& Room, const FString& Biome) override
	{
		if (bUseServices)
		{
			return UCorvainSocialManager::RequestFitCorpseData(Room, Biome);
		}
		FitQueries.Add(Biome + TEXT("|") + Room);
		return QueueTask<TFakeCorpseTask<FSocialCorpse>>(FitAnswer.IsSet(), FitAnswer.Get(FSocialCorpse()));
	}

	virtual FSocialFuture<FSocialPlayerCorpseData> RequestPlayerCorpseData(const FString& PayloadId) override
	{
		DataRequests.Add(PayloadId);
		return QueueTask<TFakeCorpseTask<FSocialPlayerCorpseData>>(DataAnswer.IsSet(), DataAnswer.Get(FSocialPlayerCorpseData()));
	}

	// The ghost actors of the test reach this manager.
	void UseGhostManager(USocialGhostManager* Manager) { GhostManager = Manager; }

	bool bUseServices = false;
	TArray<FSocialGhostReplay> Submitted;
	int32 SubmitCalls = 0;
	bool bSubmitSucceeds = true;
	TArray<FString> FitQueries;
	TOptional<FSocialCorpse> FitAnswer;
	TArray<FString> DataRequests;
	TOptional<FSocialPlayerCorpseData> DataAnswer;
};

// The game's instance with a save game and the fake-services manager; nothing else of start-up.
UCLASS()
class UGhostTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	UGhostTestSocialManager* Social() const { return static_cast<UGhostTestSocialManager*>(SocialManager); }
};

// The ghost manager whose rooms' levels the test names (a room streams no level in a test).
UCLASS()
class UGhostTestManager : public USocialGhostManager
{
	GENERATED_BODY()

public:
	using USocialGhostManager::TickGhostStreaming;
	using USocialGhostManager::TickGhostReplyNotifications;
	using USocialGhostManager::TickGhostReplySubmission;
	using USocialGhostManager::CheckRewardUnlockState;
	using USocialGhostManager::OnRepliesListed;

	TMap<int32, ULevel*> RoomLevels;

protected:
	virtual ULevel* GetRoomLevel(int32 RoomIndex) const override
	{
		ULevel* const* Level = RoomLevels.Find(RoomIndex);
		return Level != nullptr ? *Level : nullptr;
	}
};

// A recorder holding the replay the test gives it, on its owner's mesh; it records nothing.
UCLASS()
class UGivenReplayRecorder : public USocialGhostRecorderComponent
{
	GENERATED_BODY()

public:
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override {}

	void Give(const FSocialGhostReplay& Given, USkeletalMeshComponent* Mesh)
	{
		Replay = Given;
		SourceMesh = Mesh;
	}
};

// A kind of the fall out of the world, not the fall itself.
UCLASS()
class UGhostTestKillZKind : public UCorvainDamageTypeKillZ
{
	GENERATED_BODY()
};

// A figure to play a replay on: a poseable mesh as the root and the playback beside it.
UCLASS()
class APlaybackTestFigure : public AActor
{
	GENERATED_BODY()

public:
	APlaybackTestFigure();

	UPROPERTY()
	UPoseableMeshComponent* Mesh = nullptr;

	UPROPERTY()
	USocialGhostPlaybackComponent* Playback = nullptr;
};

// A gun whose default mesh the test names: a replay may show it.
UCLASS()
class AGhostTestMeshedGun : public APlayerGun
{
	GENERATED_BODY()

public:
	AGhostTestMeshedGun();

	UPROPERTY()
	UStaticMeshComponent* ShownMesh = nullptr;
};
