// The social manager's corpse requests: uploads of the player's deaths as stored service
// objects, other players' corpses for a room.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialCorpseScore.h"
#include "INimbrelModuleInterface.h"
#include "Misc/Base64.h"
#include "NimbrelObjectInterface.h"

namespace
{
const TCHAR* const CorpseObjectType = TEXT("corpse_replay");
const TCHAR* const CorpseDataFormat = TEXT("7");

// The whole-collection request: nothing is sent, it fails when it starts.
template <typename TResult>
struct TUnsentCorpseTask : public TSocialTask<TResult>
{
	explicit TUnsentCorpseTask(const TCHAR* InTypeName)
		: TypeName(InTypeName)
	{
	}

	virtual FString GetTypeName() const override { return TypeName; }
	virtual bool Start() override
	{
		this->bDone = true;
		return false;
	}

	const TCHAR* TypeName;
};

// One stored object a replay, all sent at once; done when every answer is in, successful when
// every upload was.
struct FSubmitCorpseDataTask : public TSocialTask<FSocialSubmittedCorpseData>
{
	explicit FSubmitCorpseDataTask(const TArray<FSocialGhostReplay>& InReplays)
		: Replays(InReplays)
	{
	}

	virtual FString GetTypeName() const override { return TEXT("SubmitCorpseData"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FObjectInterface, ESPMode::ThreadSafe> Objects = INimbrelModuleInterface::Get().GetObjectInterface();
		if (!Objects.IsValid() || Manager == nullptr)
		{
			return false;
		}
		// Nothing to upload is done at once.
		if (Replays.Num() == 0)
		{
			Finish();
			return true;
		}
		for (FSocialGhostReplay& Replay : Replays)
		{
			// A replay without a snapshot has no place to be filed at: it counts as a failure.
			FObject_CreateObjectOptions Options;
			if (!MakeObject(Replay, Options))
			{
				OnAnswer(false);
				continue;
			}
			Objects->CreateObject(Options, MakeCompletion(this, [](FSubmitCorpseDataTask& Task, bool bSuccess, const auto*, const FNimbrelError&) { Task.OnAnswer(bSuccess); }));
		}
		return true;
	}

	bool MakeObject(FSocialGhostReplay& Replay, FObject_CreateObjectOptions& Options) const
	{
		if (Replay.Snapshots.Num() == 0)
		{
			return false;
		}
		const FVector Start = Replay.Snapshots[0].RootTransform.GetTranslation();
		Options.type = CorpseObjectType;
		UCorvainSocialManager::SplitRoomName(Manager->GetRoomName(Replay.RoomId), Options.address.biome, Options.address.room);
		Options.position.x = Start.X;
		Options.position.y = Start.Y;
		Options.position.z = Start.Z;
		Options.dataFormat = CorpseDataFormat;
		FSocialCorpseScore Container;
		FSocialCorpse& Corpse = Container.Corpses.AddDefaulted_GetRef();
		Corpse.AccountId = Manager->GetAccountId();
		Corpse.RoomId = Replay.RoomId;
		Corpse.RelativeLocation = Start;
		Corpse.GhostReplay = Replay.GetSerializedData();
		Options.data = FBase64::Encode(Container.GetSerializedData(true));
		return true;
	}

	void OnAnswer(bool bSuccess)
	{
		++Completed;
		Succeeded += bSuccess ? 1 : 0;
		if (Completed == Replays.Num())
		{
			Finish();
		}
	}

	void Finish()
	{
		bSucceeded = Succeeded == Replays.Num();
		bDone = true;
	}

	TArray<FSocialGhostReplay> Replays;
	int32 Completed = 0;
	int32 Succeeded = 0;
};

// A random stored corpse of the room; its owner's name is looked up before it is handed on.
struct FRequestFitCorpseDataTask : public TSocialTask<FSocialCorpse>
{
	FRequestFitCorpseDataTask(const FString& InRoom, const FString& InBiome)
		: Room(InRoom)
		, Biome(InBiome)
	{
	}

	virtual FString GetTypeName() const override { return TEXT("RequestFitCorpseData"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FObjectInterface, ESPMode::ThreadSafe> Objects = INimbrelModuleInterface::Get().GetObjectInterface();
		if (!Objects.IsValid())
		{
			return false;
		}
		FObject_RandomObjectOptions Options;
		if (!Room.IsEmpty())
		{
			Options.filters.Add(TEXT("address.room"), Room);
		}
		if (!Biome.IsEmpty())
		{
			Options.filters.Add(TEXT("address.biome"), Biome);
		}
		Options.filters.Add(TEXT("type"), CorpseObjectType);
		Options.filters.Add(TEXT("dataFormat"), CorpseDataFormat);
		Objects->RandomObject(Options, MakeCompletion(this, [](FRequestFitCorpseDataTask& Task, bool bSuccess, const FObject_OnRandomObjectCompleteCallbackInfo* Found, const FNimbrelError&)
		{
			Task.OnFound(bSuccess ? Found : nullptr);
		}));
		return true;
	}

	void OnFound(const FObject_OnRandomObjectCompleteCallbackInfo* Found)
	{
		TArray<uint8> Bytes;
		FSocialCorpseScore Container;
		if (Found == nullptr || !FBase64::Decode(Found->data, Bytes) || !Container.SetSerializedData(true, Bytes, false))
		{
			bSucceeded = false;
			bDone = true;
			return;
		}
		TSharedPtr<TArray<FString>> Accounts = MakeShared<TArray<FString>>();
		if (Container.Corpses.Num() > 0)
		{
			Result = Container.Corpses[0];
			// The service keeps the object's id beside the container: it names the corpse.
			Result.Id = Found->id;
			Accounts->Add(Result.AccountId);
		}
		ResolveUsernames(Manager, Accounts, FSocialResolveUsernamesComplete::CreateLambda(MakeCompletion(this, [](FRequestFitCorpseDataTask& Task, bool)
		{
			Task.bSucceeded = true;
			Task.bDone = true;
		})));
	}

	FString Room;
	FString Biome;
};
}

FSocialFuture<FSocialSubmittedCorpseData> UCorvainSocialManager::SubmitCorpseData(const TArray<FSocialGhostReplay>& Replays)
{
	return QueueTask<FSubmitCorpseDataTask>(Replays);
}

FSocialFuture<FSocialCorpse> UCorvainSocialManager::RequestFitCorpseData(const FString& Room, const FString& Biome)
{
	return QueueTask<FRequestFitCorpseDataTask>(Room, Biome);
}

FSocialFuture<FSocialPlayerCorpseData> UCorvainSocialManager::RequestPlayerCorpseData(const FString& PayloadId)
{
	return QueueTask<TUnsentCorpseTask<FSocialPlayerCorpseData>>(TEXT("RequestPlayerCorpseData"));
}
