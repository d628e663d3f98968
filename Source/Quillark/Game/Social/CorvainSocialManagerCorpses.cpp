// The social manager's corpse requests: uploads of the player's deaths as stored service
// objects, other players' corpses for a room.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialCorpseScore.h"
#include "INimbrelModuleInterface.h"
#include "Misc/Base64.h"
#include "NimbrelMailboxInterface.h"
#include "NimbrelObjectInterface.h"

namespace
{
const TCHAR* const CorpseObjectType = TEXT("corpse_replay");
const TCHAR* const CorpseDataFormat = TEXT("7");
// A page of replies is read this far: the slot a reply gets is its place, one byte.
constexpr int32 MaxListedReplies = 64;
// The Base64 of the longest decimal int64 with room to spare; a longer message is no reply.
constexpr int32 MaxReplyDataChars = 64;

// The whole-collection requests: the services keep no such collections.
template <typename TResult>
FSocialFuture<TResult> QueueUnserved(UCorvainSocialManager& Manager, const TCHAR* TypeName)
{
	return Manager.QueueTask<TUnservedSocialTask<TResult>>(TypeName, TUnservedSocialTask<TResult>::EOutcome::FailsAtStart);
}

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
		// Nothing to upload is done at once.
		if (Replays.Num() == 0)
		{
			Finish();
			return true;
		}
		TSharedPtr<Nimbrel::FObjectInterface, ESPMode::ThreadSafe> Objects = INimbrelModuleInterface::Get().GetObjectInterface();
		if (!Objects.IsValid() || Manager == nullptr)
		{
			return false;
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
			// The owner is who stored the object, as the service says, not what its uploader wrote
			// inside; both ids go on to names, paths and mailboxes, so only service ids pass.
			if (!UCorvainSocialManager::IsServiceId(Found->creator) || !UCorvainSocialManager::IsServiceId(Found->id))
			{
				bSucceeded = false;
				bDone = true;
				return;
			}
			Result = Container.Corpses[0];
			// The service keeps the object's id beside the container: it names the corpse.
			Result.Id = Found->id;
			Result.AccountId = Found->creator;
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

// One message to the owner of a corpse: the packed reply as decimal text, in Base64.
struct FSubmitCorpseReplyDataTask : public TSocialTask<FSocialCorpseReplyData>
{
	FSubmitCorpseReplyDataTask(FString InRecipient, const FSocialCorpseReplyData& InReply)
		: Recipient(MoveTemp(InRecipient))
	{
		// The copy enters as not acted on.
		Result = FSocialCorpseReplyData(InReply);
		Result.HasBeenActedOn = false;
	}

	virtual FString GetTypeName() const override { return TEXT("SubmitCorpseReplyData"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> Mailbox = INimbrelModuleInterface::Get().GetMailboxInterface();
		if (!Mailbox.IsValid() || !UCorvainSocialManager::IsServiceId(Recipient))
		{
			return false;
		}
		FMailbox_SendMessageOptions Options;
		Options.recipient = Recipient;
		Options.data = FBase64::Encode(FString::Printf(TEXT("%lld"), static_cast<long long>(Result.ToPackedValue())));
		Mailbox->SendMessage(Options, MakeCompletion(this, [](FSubmitCorpseReplyDataTask& Task, bool bSuccess, const FMailbox_Message*, const FNimbrelError&)
		{
			Task.bSucceeded = bSuccess;
			Task.bDone = true;
		}));
		return true;
	}

	FString Recipient;
};

// The first page of replies in an account's mailbox, each at its place in the page; with
// bDeleteAfterRead every message read is deleted, decodable or not.
struct FRequestCorpseReplyDataTask : public TSocialTask<TArray<FSocialCorpseReplyData>>
{
	FRequestCorpseReplyDataTask(FString InRecipient, bool bInDeleteAfterRead)
		: Recipient(MoveTemp(InRecipient))
		, bDeleteAfterRead(bInDeleteAfterRead)
	{
	}

	virtual FString GetTypeName() const override { return TEXT("RequestCorpseReplyData"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> Mailbox = INimbrelModuleInterface::Get().GetMailboxInterface();
		if (!Mailbox.IsValid() || !UCorvainSocialManager::IsServiceId(Recipient))
		{
			return false;
		}
		FMailbox_ListMessagesOptions Options;
		Options.recipient = Recipient;
		Mailbox->ListMessages(Options, MakeCompletion(this, [](FRequestCorpseReplyDataTask& Task, bool bSuccess, const FMailbox_OnListMessagesCompleteCallbackInfo* Page, const FNimbrelError&)
		{
			Task.OnListed(bSuccess ? Page : nullptr);
		}));
		return true;
	}

	void OnListed(const FMailbox_OnListMessagesCompleteCallbackInfo* Page)
	{
		if (Page == nullptr)
		{
			Finish(false);
			return;
		}
		const int32 Count = FMath::Min(Page->messages.Num(), MaxListedReplies);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FMailbox_Message& Message = Page->messages[Index];
			FSocialCorpseReplyData Reply;
			if (Decode(Message, Index, Reply))
			{
				Result.Add(Reply);
			}
			// An id that is not the service's could not be deleted by it either.
			if (UCorvainSocialManager::IsServiceId(Message.id))
			{
				MessageIds.Add(Message.id);
			}
		}
		if (MessageIds.Num() == 0 || !bDeleteAfterRead)
		{
			Finish(true);
			return;
		}
		TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> Mailbox = INimbrelModuleInterface::Get().GetMailboxInterface();
		if (!Mailbox.IsValid())
		{
			Finish(false);
			return;
		}
		FMailbox_BatchDeleteMessagesOptions Options;
		Options.recipient = Recipient;
		Options.ids = MessageIds;
		Mailbox->BatchDeleteMessages(Options, MakeCompletion(this, [](FRequestCorpseReplyDataTask& Task, bool bSuccess, const auto*, const FNimbrelError&) { Task.Finish(bSuccess); }));
	}

	// A reply is the decimal text of its packed value in Base64, read the way strtoll reads it;
	// an unknown type, an unknown sender or a message that is not Base64 is no reply.
	static bool Decode(const FMailbox_Message& Message, int32 Slot, FSocialCorpseReplyData& Out)
	{
		FString Text;
		if (Message.data.Len() > MaxReplyDataChars || !FBase64::Decode(Message.data, Text) || !UCorvainSocialManager::IsServiceId(Message.sender))
		{
			return false;
		}
		Out.FromPackedValue(FCString::Strtoi64(*Text, nullptr, 10));
		if (static_cast<uint8>(Out.ReplyType) > static_cast<uint8>(ECorpseReplyType::Loot))
		{
			return false;
		}
		Out.Slot = static_cast<uint8>(Slot);
		Out.LastModifiedAccountId = Message.sender;
		// An id that is not the service's could not be deleted by it either.
		Out.MessageId = UCorvainSocialManager::IsServiceId(Message.id) ? Message.id : FString();
		FDateTime::ParseIso8601(*Message.createTime, Out.LastModifiedTime);
		Out.HasBeenActedOn = false;
		return true;
	}

	void Finish(bool bSuccess)
	{
		bSucceeded = bSuccess;
		bDone = true;
	}

	FString Recipient;
	bool bDeleteAfterRead = false;
	TArray<FString> MessageIds;
};

// The named messages of an account's mailbox deleted in one call; the result is how many were
// asked for (ids the service could not have handed out are left out).
struct FDeleteCorpseReplyMessagesTask : public TSocialTask<int32>
{
	FDeleteCorpseReplyMessagesTask(FString InRecipient, const TArray<FString>& InMessageIds)
		: Recipient(MoveTemp(InRecipient))
	{
		MessageIds = InMessageIds.FilterByPredicate([](const FString& Id) { return UCorvainSocialManager::IsServiceId(Id); });
	}

	virtual FString GetTypeName() const override { return TEXT("DeleteCorpseReplyMessages"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> Mailbox = INimbrelModuleInterface::Get().GetMailboxInterface();
		if (!Mailbox.IsValid() || !UCorvainSocialManager::IsServiceId(Recipient))
		{
			return false;
		}
		if (MessageIds.Num() == 0)
		{
			bSucceeded = true;
			bDone = true;
			return true;
		}
		FMailbox_BatchDeleteMessagesOptions Options;
		Options.recipient = Recipient;
		Options.ids = MessageIds;
		Result = MessageIds.Num();
		Mailbox->BatchDeleteMessages(Options, MakeCompletion(this, [](FDeleteCorpseReplyMessagesTask& Task, bool bSuccess, const auto*, const FNimbrelError&)
		{
			Task.bSucceeded = bSuccess;
			Task.bDone = true;
		}));
		return true;
	}

	FString Recipient;
	TArray<FString> MessageIds;
};
}

bool UCorvainSocialManager::IsServiceId(const FString& Id)
{
	if (Id.IsEmpty() || Id.Len() > MaxServiceIdChars)
	{
		return false;
	}
	for (const TCHAR Char : Id)
	{
		const bool bAllowed = (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9') || Char == '-' || Char == '_';
		if (!bAllowed)
		{
			return false;
		}
	}
	return true;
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
	return QueueUnserved<FSocialPlayerCorpseData>(*this, TEXT("RequestPlayerCorpseData"));
}

FSocialFuture<FSocialRecentCorpseData> UCorvainSocialManager::RequestRecentCorpseData()
{
	return QueueUnserved<FSocialRecentCorpseData>(*this, TEXT("RequestRecentCorpseData"));
}

FSocialFuture<FSocialCorpseReplyData> UCorvainSocialManager::SubmitPlayerCorpseReplyData(FString RecipientAccountId, const FSocialCorpseReplyData& Reply)
{
	return QueueTask<FSubmitCorpseReplyDataTask>(MoveTemp(RecipientAccountId), Reply);
}

FSocialFuture<TArray<FSocialCorpseReplyData>> UCorvainSocialManager::RequestPlayerCorpseReplyData(FString RecipientAccountId, bool bDeleteAfterRead)
{
	return QueueTask<FRequestCorpseReplyDataTask>(MoveTemp(RecipientAccountId), bDeleteAfterRead);
}

FSocialFuture<int32> UCorvainSocialManager::DeletePlayerCorpseReplyMessages(FString RecipientAccountId, const TArray<FString>& MessageIds)
{
	return QueueTask<FDeleteCorpseReplyMessagesTask>(MoveTemp(RecipientAccountId), MessageIds);
}
