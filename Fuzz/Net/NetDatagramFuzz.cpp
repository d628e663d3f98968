#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/URL.h"
#include "Engine/World.h"
#include "Net/InProcessNetLink.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

/*
 * Datagrams from anywhere into a listening server, as its socket would receive them: the
 * stateless handshake for unknown addresses and the packet layer of a joined client's
 * connection for its own address.
 *
 * Input: a first byte, then the datagram. Bit 0 of the first byte set: the datagram comes from
 * the joined client's address; clear: from one of 128 other addresses (the byte's upper bits).
 * The server reads it at once; every 32 inputs both worlds run a frame, so handshakes, time-outs
 * and replies move on. The pair is rebuilt only when the client lost its connection or after
 * 2,000 inputs.
 */
namespace
{
	struct FListeningPair
	{
		UWorld* ServerWorld = nullptr;
		UWorld* ClientWorld = nullptr;
		UGameInstance* ClientGameInstance = nullptr;
		TSharedPtr<FInProcessNetLink> Link;
		int32 Inputs = 0;

		void Step()
		{
			ServerWorld->Tick(LEVELTICK_All, 1.f / 60.f);
			ClientWorld->Tick(LEVELTICK_All, 1.f / 60.f);
		}

		bool IsJoined() const
		{
			const UNetConnection* Server = Link->GetServerSideConnection();
			const UNetConnection* Client = Link->GetClientSideConnection();
			return Server && Client && !Server->IsClosed() && !Client->IsClosed() && Server->PlayerController && Client->PlayerController;
		}

		void Create()
		{
			const FURL URL(nullptr, TEXT("FuzzMap"), TRAVEL_Absolute);
			ServerWorld = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("DatagramServer")));
			ClientWorld = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("DatagramClient")));
			ClientGameInstance = NewObject<UGameInstance>(GetTransientPackage());
			ClientGameInstance->AddToRoot();
			ClientWorld->SetGameInstance(ClientGameInstance);
			FString Error;
			ClientGameInstance->CreateLocalPlayer(0, Error, false);
			Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
			Link->GetServerDriver()->MaxClientConnections = 1;
			for (UWorld* World : {ServerWorld, ClientWorld})
			{
				World->SetGameMode(URL);
				World->InitializeActorsForPlay(URL);
				World->BeginPlay();
			}
			for (int32 Frame = 0; Frame < 240 && !IsJoined(); ++Frame)
			{
				Step();
			}
			if (!IsJoined())
			{
				__builtin_trap();
			}
			Inputs = 0;
		}

		void Destroy()
		{
			ClientWorld->DestroyWorld(false);
			ServerWorld->DestroyWorld(false);
			Link.Reset();
			ClientGameInstance->RemoveFromRoot();
			CollectGarbage(RF_NoFlags);
		}
	};

	FListeningPair* GListening = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	ProcessNewlyLoadedUObjects();
	GListening = new FListeningPair();
	GListening->Create();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 70000)
	{
		return 0;
	}
	FListeningPair& Pair = *GListening;
	const uint32 Address = (Data[0] & 1) != 0 ? FInProcessNetLink::FirstClientAddress : 1000u + (Data[0] >> 1);
	Pair.Link->GetServerDriver()->ServerReceivedDatagram(FNetAddress{Address, 0}, Data + 1, static_cast<int32>(Size - 1));
	if (++Pair.Inputs % 32 == 0)
	{
		Pair.Step();
	}
	if (Pair.Inputs >= 2000 || !Pair.IsJoined())
	{
		Pair.Destroy();
		Pair.Create();
	}
	return 0;
}
