#include "CoreMinimal.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "NetFuzzActor.h"
#include "NetFuzzPair.h"
#include "Misc/FileHelper.h"
#include "Private/Net/InProcessNetLink.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

/*
 * Feeds outside bytes to a joined listen server and client, as each would receive them.
 *
 * Input: a first byte, then the payload. Bit 0 of the first byte picks the receiver (0 the
 * client, 1 the server). With bit 1 clear the payload is one raw packet handed to the receiving
 * connection; with bit 1 set it is a list of messages, each a kind byte (0x80: reliable), a
 * little-endian 16-bit length and the body, which the peer's real packet layer frames and sends,
 * so that well-sequenced messages reach the message handlers. Both worlds then run two frames.
 * A packet that does not read is dropped and the session goes on; an input that ends it (a
 * message the receiver refuses, a packet that breaks the reliable stream) is followed by a join
 * over a fresh link, keeping the worlds (FNetFuzzPair), as after 500 inputs.
 *
 * NET_FUZZ_SEED_DIR=<dir> writes the messages of a real session (join, updates, calls both
 * ways, an actor closed) to <dir> as seeds.
 */
namespace
{
	struct FPacketSession
	{
		FNetFuzzPair Pair{TEXT("FuzzServer"), TEXT("FuzzClient")};
		ANetFuzzActor* Owned = nullptr;
		ANetFuzzActor* Unowned = nullptr;
		bool bTraffic = false;
		int32 Inputs = 0;

		// Capture, when given, sees every packet of the join.
		void Join(FNetFuzzPair::FCapture Capture = nullptr)
		{
			Pair.Join([this](APlayerController& ServerSidePC)
			{
				// One actor the client owns (its server calls are accepted) and one it does not.
				Owned = Pair.SpawnSessionActor<ANetFuzzActor>(&ServerSidePC);
				Unowned = Pair.SpawnSessionActor<ANetFuzzActor>();
			}, MoveTemp(Capture));
			if (bTraffic)
			{
				MakeTraffic();
			}
			// The client acknowledges the opens, so the server sends updates from the first input.
			Pair.Step(2);
			Pair.GetLink().DropFilter = nullptr;
			Inputs = 0;
		}

		ANetFuzzActor* FindClientCopy(const AActor* ServerActor) const
		{
			return Cast<ANetFuzzActor>(Pair.FindClientCopy(ServerActor));
		}

		// Every kind of update and call, for the seeds.
		void MakeTraffic()
		{
			Owned->Health = 7;
			Owned->Speed = 2.5f;
			Owned->Mode = ENetFuzzMode::On;
			Owned->Title = TEXT("title");
			Owned->Tag = FName(TEXT("Tag_3"));
			Owned->Spot = FVector(1.f, 2.f, 3.f);
			Owned->Numbers = {1, 2, 3};
			FNetFuzzEntry Entry;
			Entry.Count = 4;
			Entry.Label = TEXT("entry");
			Entry.Tags = {FName(TEXT("A")), FName(TEXT("B"))};
			Owned->Entries = {Entry, Entry};
			Owned->Single = Entry;
			Owned->Partner = Unowned;
			Owned->Part->Level = 9;
			Owned->ForceNetUpdate();
			Pair.Step(4);
			Owned->ClientCall(Entry, 1.5f);
			Owned->MulticastCall({TEXT("one"), TEXT("two")}, 1ll << 40);
			Pair.Step(2);
			ANetFuzzActor* Copy = FindClientCopy(Owned);
			if (Copy != nullptr)
			{
				Copy->ServerCall(3, TEXT("note"), {5, 6}, FVector(4.f, 5.f, 6.f), Copy, ENetFuzzMode::Broken);
				Copy->ServerLoose(FName(TEXT("Loose")), true);
				Copy->Part->ServerLevel(11, {Entry});
			}
			Pair.Step(4);
			Unowned->Destroy();
			Pair.Step(4);
		}
	};

	FPacketSession* GSession = nullptr;

	void SendMessages(UNetConnection* Sender, const uint8* Data, int32 Size)
	{
		FNetPacketReader Reader(Data, Size);
		while (Reader.GetBytesLeft() >= 3)
		{
			const uint8 KindByte = Reader.ReadByte();
			const int32 Length = FMath::Min<int32>(Reader.ReadUInt16(), Reader.GetBytesLeft());
			TArray<uint8> Body(Reader.GetCursor(), Length);
			Reader.Skip(Length);
			if ((KindByte & 0x80) != 0)
			{
				Sender->SendReliable(KindByte & 0x7f, MoveTemp(Body));
			}
			else
			{
				Sender->SendUnreliable(KindByte & 0x7f, MoveTemp(Body));
			}
		}
	}

	void WriteSeeds(const FString& Directory, const TArray<TPair<int32, TArray<uint8>>>& Packets)
	{
		int32 Index = 0;
		for (const TPair<int32, TArray<uint8>>& Packet : Packets)
		{
			TArray<FNetMessage> Messages;
			if (!FInProcessNetLink::DescribePacket(Packet.Value, Messages) || Messages.IsEmpty())
			{
				continue;
			}
			TArray<uint8> Seed;
			Seed.Add(static_cast<uint8>(2 | Packet.Key));
			for (const FNetMessage& Message : Messages)
			{
				Seed.Add(static_cast<uint8>(Message.Kind | (Message.bReliable ? 0x80 : 0)));
				Seed.Add(static_cast<uint8>(Message.Body.Num() & 0xff));
				Seed.Add(static_cast<uint8>((Message.Body.Num() >> 8) & 0xff));
				Seed.Append(Message.Body);
			}
			FFileHelper::SaveArrayToFile(Seed, *FString::Printf(TEXT("%s/join-%03d"), *Directory, Index++));
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	ProcessNewlyLoadedUObjects();
	GSession = new FPacketSession();
	const char* SeedDir = std::getenv("NET_FUZZ_SEED_DIR");
	if (SeedDir == nullptr)
	{
		GSession->Join();
		return 0;
	}
	// Records a real session, then writes its messages as seeds.
	TArray<TPair<int32, TArray<uint8>>> Packets;
	GSession->bTraffic = true;
	GSession->Join([&Packets](FInProcessNetLink::EDirection Direction, const TArray<uint8>& Packet)
	{
		Packets.Emplace(Direction == FInProcessNetLink::EDirection::ToServer ? 1 : 0, Packet);
		return false;
	});
	IFileManager::Get().MakeDirectory(UTF8_TO_TCHAR(SeedDir), true);
	WriteSeeds(FString(UTF8_TO_TCHAR(SeedDir)), Packets);
	GSession->bTraffic = false;
	GSession->Pair.Leave();
	GSession->Join();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 70000)
	{
		return 0;
	}
	FPacketSession& Session = *GSession;
	FNetFuzzPair& Pair = Session.Pair;
	const bool bToServer = (Data[0] & 1) != 0;
	const bool bMessages = (Data[0] & 2) != 0;
	UNetConnection* Receiver = bToServer ? Pair.ServerSide() : Pair.ClientSide();
	UNetConnection* Sender = bToServer ? Pair.ClientSide() : Pair.ServerSide();
	if (bMessages)
	{
		SendMessages(Sender, Data + 1, static_cast<int32>(Size - 1));
	}
	else
	{
		Receiver->ReceivedRawPacket(Data + 1, static_cast<int32>(Size - 1));
	}
	Pair.Step(2);
	if (!Pair.IsJoined() || ++Session.Inputs >= 500)
	{
		Pair.Leave();
		Session.Join();
	}
	return 0;
}
