/*
 * Packs object graphs and byte buffers, learns the machine's public address, reads and writes JSON
 * data files, and builds analytics events. Bytes from SerializeObject can pass through
 * CompressBuffer, and come back through UncompressBuffer and then DeserializeObject. FetchPublicIP
 * only starts a request; its answer arrives later in OnPublicIPResponse, which fills the one
 * process-wide state that WhatIsMyPublicIP and IsPublicIPReady read. Events that carry a place
 * take room and position from GetRoomAnalyticsInfo and their text from
 * ConvertCoordinateForAnalytics. The random, class, pause-menu and ground-trace helpers stand
 * alone.
 */
#include "CorvainHelperLibrary.h"

#include "UI/PauseMenu.h"
#include "ZRNScreenManager.h"

#include "ClassUtil.h"
#include "CollisionQueryParams.h"
#include "CorvainAnalytics.h"
#include "Analytics.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "CorvainBigEndian.h"
#include "CorvainObjectReader.h"
#include "CorvainObjectWriter.h"
#include "Components/SceneComponent.h"
#include "Dom/JsonObject.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Misc/Compression.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Quillark.h"
#include "Policies/JsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <arpa/inet.h>

namespace
{
	constexpr uint8 ContainerFormat = 1;
	// Byte 0 is the format, bytes 1 to 4 the raw size, bytes 5 to 8 the packed size; the zlib
	// stream starts at byte 9. CompressInto and UncompressBuffer both rely on these offsets, so a
	// changed layout needs a new format number.
	constexpr int32 ContainerHeaderSize = 9;

	TAutoConsoleVariable<int32> CVarMaxUncompressedBufferSize(TEXT("Corvain.MaxUncompressedBufferSize"), 64 * 1024 * 1024,
		TEXT("The most bytes a compressed buffer (a downloaded replay or corpse) may unpack to; a container claiming more is refused."), ECVF_Default);

	TAutoConsoleVariable<FString> CVarPublicIPEchoURL(TEXT("Corvain.PublicIPEchoURL"), TEXT("https://api.ipify.org"),
		TEXT("Scheme and host of the service that answers \"/?format=plaintext\" with the caller's public address."), ECVF_Default);

	// Process-wide: the last address fetched, and whether any fetch has completed.
	struct FPublicAddressState
	{
		// A failed later fetch does not clear this, so it may be older than the latest request.
		FString Address;
		// Does not go back to false once set, not even while another fetch is running.
		bool bReady = false;
	};

	FPublicAddressState& GetPublicAddressState()
	{
		static FPublicAddressState State;
		return State;
	}

	// An IPv4 or IPv6 address in its text form, nothing around it.
	bool IsInternetAddress(const FString& Text)
	{
		// The 16 bytes of an IPv6 address also hold the 4 that inet_pton writes for IPv4. The
		// parsed value is thrown away; only the verdict counts.
		in6_addr Parsed;
		const FTCHARToUTF8 Utf8(*Text);
		return !Text.IsEmpty() && (inet_pton(AF_INET, Utf8.Get(), &Parsed) == 1 || inet_pton(AF_INET6, Utf8.Get(), &Parsed) == 1);
	}

	void OnPublicIPResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully)
	{
		FPublicAddressState& State = GetPublicAddressState();
		// An error page, a portal's login page or anything else that is not an address is no
		// address: only a successful answer that is one is kept, without its line break.
		if (bConnectedSuccessfully && Response && EHttpResponseCodes::IsOk(Response->GetResponseCode()))
		{
			const FString Body = Response->GetContentAsString().TrimStartAndEnd();
			if (IsInternetAddress(Body))
			{
				State.Address = Body;
			}
		}
		// Set after the address and on failure too, so a caller waiting for readiness is released
		// either way. Ready with an empty address means that no fetch has yet brought a usable
		// answer.
		State.bReady = true;
	}
}

void UCorvainHelperLibrary::SerializeObject(UObject* Object, TArray<uint8>& OutBytes, const FCorvainCustomSerializer& CustomSerializer)
{
	FCorvainObjectWriter Writer(OutBytes, CustomSerializer);
	Writer.WriteGraph(Object);
}

void UCorvainHelperLibrary::SerializeObjectChanges(UObject* Object, const UObject* Defaults, TArray<uint8>& OutBytes)
{
	FCorvainObjectWriter Writer(OutBytes, nullptr);
	// Must come before WriteGraph, which does the writing and has to know the defaults by then.
	Writer.WriteChangesOnly(Defaults);
	Writer.WriteGraph(Object);
}

bool UCorvainHelperLibrary::DeserializeObject(UObject* Object, TArrayView<const uint8> Bytes, const FCorvainCustomSerializer& CustomSerializer)
{
	FCorvainObjectReader Reader(Bytes, CustomSerializer);
	return Reader.ReadGraph(Object);
}

namespace
{
	// Builds the whole container for both public compressors, which differ only in Flags. In and
	// Out must be different arrays, because Out is emptied before In is read. On failure Out is
	// left empty, unlike in UncompressBuffer, which keeps the old content.
	bool CompressInto(const TArray<uint8>& In, TArray<uint8>& Out, uint32 Flags)
	{
		const int32 Bound = FCompression::CompressMemoryBound(NAME_Zlib, In.Num(), Flags);
		Out.Reset();
		// The header is added to the bound below, so the bound may be at most 2147483647 - 9 =
		// 2147483638 for the sum to fit an int32.
		if (Bound <= 0 || Bound > MAX_int32 - ContainerHeaderSize)
		{
			return false;
		}
		Out.SetNumZeroed(ContainerHeaderSize + Bound);
		Out[0] = ContainerFormat;
		// A raw size of 300 (0x12C) is stored as the bytes 00 00 01 2C.
		WriteBigEndian32(&Out[1], (uint32)In.Num());
		// Goes in as the room available after the header and comes back as the bytes really used.
		int32 CompressedSize = Bound;
		if (!FCompression::CompressMemory(NAME_Zlib, Out.GetData() + ContainerHeaderSize, CompressedSize, In.GetData(), In.Num(), Flags))
		{
			Out.Reset();
			return false;
		}
		// Cuts off the unused part of the worst-case allocation. The packed size can be written
		// only now, since it is unknown until the compression has run.
		Out.SetNum(ContainerHeaderSize + CompressedSize);
		WriteBigEndian32(&Out[5], (uint32)CompressedSize);
		return true;
	}
}

bool UCorvainHelperLibrary::CompressBuffer(const TArray<uint8>& In, TArray<uint8>& Out)
{
	return CompressInto(In, Out, COMPRESS_BiasMemory);
}

bool UCorvainHelperLibrary::CompressBufferFast(const TArray<uint8>& In, TArray<uint8>& Out)
{
	return CompressInto(In, Out, COMPRESS_NoFlags);
}

bool UCorvainHelperLibrary::UncompressBuffer(const TArray<uint8>& In, TArray<uint8>& Out)
{
	// MAX_int32 adds no limit of its own, which leaves the console setting as the cap.
	return UncompressBuffer(In, Out, MAX_int32);
}

bool UCorvainHelperLibrary::UncompressBuffer(const TArray<uint8>& In, TArray<uint8>& Out, int32 MaxRawSize)
{
	// The length test comes first: it makes the reads of bytes 0 to 8 valid and keeps the
	// subtraction of the header size below from going negative.
	if (In.Num() < ContainerHeaderSize || In[0] != ContainerFormat)
	{
		return false;
	}
	// The container's sizes come from the sender: a claimed raw size is believed only up to the
	// setting's cap and the caller's.
	const uint32 RawSize = ReadBigEndian32(&In[1]);
	// The smaller cap wins. Raising it to at least 0 before the cast matters: a cap of -1 would
	// otherwise become 4294967295 and let every size through, whereas as 0 it admits only an empty
	// payload.
	if (RawSize > uint32(FMath::Max(FMath::Min(MaxRawSize, CVarMaxUncompressedBufferSize.GetValueOnAnyThread()), 0)))
	{
		return false;
	}
	const uint32 PackedSize = ReadBigEndian32(&In[5]);
	// With the top bit clear in both sizes, the casts to int32 below keep their values. The stream
	// must also lie within the input: of 100 bytes at most 91 can be packed data. A smaller packed
	// size is accepted and the bytes after it are ignored.
	if ((RawSize | PackedSize) & 0x80000000u || PackedSize > (uint32)(In.Num() - ContainerHeaderSize))
	{
		return false;
	}
	// A raw size no zlib stream of this length can reach is corrupt; refuse it before allocating.
	if ((int64)RawSize > FCompression::GetMaximumUncompressedSize(NAME_Zlib, (int32)PackedSize))
	{
		return false;
	}
	// Inflated aside: a stream that fails or unpacks to any other length leaves Out as it was.
	TArray<uint8> Inflated;
	// Leaving the memory uninitialised is enough, because the array is handed over only after the
	// stream has filled it completely.
	Inflated.SetNumUninitialized((int32)RawSize);
	if (!FCompression::UncompressMemory(NAME_Zlib, Inflated.GetData(), (int32)RawSize, In.GetData() + ContainerHeaderSize, (int32)PackedSize))
	{
		return false;
	}
	// In is no longer needed here, so a caller may pass the same array as In and Out.
	Out = MoveTemp(Inflated);
	return true;
}

// Returns before any answer exists. Overlapping calls each start their own request, and the last
// one to complete with a valid address decides what is kept. Call it on the game thread, as the
// setting is read with the game-thread accessor.
void UCorvainHelperLibrary::FetchPublicIP()
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetVerb(TEXT("GET"));
	// The path is appended as it stands, so the setting must not end in a slash.
	Request->SetURL(CVarPublicIPEchoURL.GetValueOnGameThread() + TEXT("/?format=plaintext"));
	// Bound before the request starts so that its completion is not missed. The handler is a free
	// function over static state, so no object has to outlive the request.
	Request->OnProcessRequestComplete().BindStatic(&OnPublicIPResponse);
	Request->ProcessRequest();
}

FString UCorvainHelperLibrary::WhatIsMyPublicIP()
{
	return GetPublicAddressState().Address;
}

bool UCorvainHelperLibrary::IsPublicIPReady()
{
	return GetPublicAddressState().bReady;
}

bool UCorvainHelperLibrary::LoadJsonFileText(const FString& FileName, FString& OutText)
{
	// Every fault is one line naming the file (and the line where the reader found it): the
	// callers keep their own fallbacks, which must never look like a quietly empty file.
	const FString Shown = FPaths::Combine(TEXT("RawData"), FileName);
	const FString Path = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData"), FileName);
	const int64 Size = IFileManager::Get().FileSize(*Path);
	if (Size < 0)
	{
		UE_LOG(LogQuillark, Error, TEXT("%s: missing or not a regular file"), *Shown);
		return false;
	}
	// Tested before loading, so an oversized file is never brought into memory. Exactly 16777216
	// bytes is still accepted, and an empty file passes here to fail later in LoadJsonFile's
	// parse.
	if (Size > MaxJsonFileSize)
	{
		UE_LOG(LogQuillark, Error, TEXT("%s: %lld bytes, more than the %lld a data file may have"), *Shown, (long long)Size, (long long)MaxJsonFileSize);
		return false;
	}
	if (!FFileHelper::LoadFileToString(OutText, *Path))
	{
		UE_LOG(LogQuillark, Error, TEXT("%s: cannot be read"), *Shown);
		return false;
	}
	return true;
}

TSharedPtr<FJsonObject> UCorvainHelperLibrary::LoadJsonFile(const FString& FileName)
{
	const FString Shown = FPaths::Combine(TEXT("RawData"), FileName);
	FString Text;
	if (!LoadJsonFileText(FileName, Text))
	{
		// No log line here: LoadJsonFileText has already reported the fault.
		return nullptr;
	}
	TSharedPtr<FJsonObject> Object;
	const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
	if (!FJsonSerializer::Deserialize(Reader, Object))
	{
		// A known line is joined to the name, as in "RawData/a.json:12: message"; without one the
		// number is left out instead of printing a misleading 0.
		const int32 Line = Reader->GetLineNumber();
		if (Line > 0)
		{
			UE_LOG(LogQuillark, Error, TEXT("%s:%d: %s"), *Shown, Line, *Reader->GetErrorMessage());
		}
		else
		{
			UE_LOG(LogQuillark, Error, TEXT("%s: %s"), *Shown, *Reader->GetErrorMessage());
		}
		return nullptr;
	}
	return Object;
}

namespace
{
	// The pretty form of data files: tabs, ": " after keys, every number to 17 digits.
	struct FJsonFilePrintPolicy : public TJsonPrintPolicy<TCHAR>
	{
		static constexpr bool bPretty = true;
		static constexpr bool bFullPrecisionNumbers = true;
	};
}

bool UCorvainHelperLibrary::SaveJsonFile(const FString& FileName, const TSharedRef<FJsonObject>& JsonObject)
{
	// A name is a place inside the data folder, never a way out of it.
	const FString Normalized = FileName.Replace(TEXT("\\"), TEXT("/"));
	TArray<FString> Segments;
	// Empty segments are dropped, so "a//b" yields "a" and "b". The ".." test compares whole
	// segments: "a/../b" is refused, while "a..b" is an ordinary name.
	Normalized.ParseIntoArray(Segments, TEXT("/"), true);
	if (FileName.IsEmpty() || Normalized.StartsWith(TEXT("/")) || Segments.Contains(TEXT("..")) || Segments.Num() == 0)
	{
		UE_LOG(LogQuillark, Error, TEXT("%s: not a data file name"), *FileName);
		return false;
	}
	FString Text;
	const TSharedRef<TJsonWriter<TCHAR, FJsonFilePrintPolicy>> Writer = TJsonWriterFactory<TCHAR, FJsonFilePrintPolicy>::Create(&Text);
	// Serialising to memory first means that a failure here has touched no file.
	if (!FJsonSerializer::Serialize(JsonObject, Writer))
	{
		return false;
	}
	// Whole or not at all: a temporary file renamed into place.
	const FString Path = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData"), FileName);
	const FString Temp = Path + TEXT(".tmp");
	// Creates missing parent folders as well, so a name such as "a/b.json" works the first time.
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
	// The move is tried only after a complete write. The temporary file lies in the target's own
	// folder, which keeps the move a rename within one directory.
	if (!FFileHelper::SaveStringToFile(Text, *Temp) || !IFileManager::Get().Move(*Path, *Temp, true))
	{
		// Quiet and not requiring the file to exist, since the write may have failed before
		// creating it.
		IFileManager::Get().Delete(*Temp, false, false, true);
		return false;
	}
	return true;
}

bool UCorvainHelperLibrary::IsInPauseMenu(const UObject* WorldContextObject)
{
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(WorldContextObject);
	return Screens != nullptr && Screens->HasScreenByClass(UPauseMenu::StaticClass());
}

float UCorvainHelperLibrary::GetRandom(const FMinMaxFloat& Range)
{
	// A range of one value takes no draw: it would only move every later draw of the process's
	// generator (loot, selection) for the same result.
	if (Range.Min == Range.Max)
	{
		return Range.Min;
	}
	// A draw of 0 gives Min and one of 32767 gives Max; for a range of 2 to 6, a draw of 16384
	// gives about 4.
	return Range.Min + static_cast<float>(FMath::Rand()) / 32767.f * (Range.Max - Range.Min);
}

int32 UCorvainHelperLibrary::GetFullRandomInt()
{
	uint32 Bits = static_cast<uint32>(FMath::Rand());
	// The shifts are unsigned, so bits pushed past the top are simply dropped. Of 45 drawn bits 32
	// remain: all of the last two draws and the lowest 2 of the first. Separate statements also
	// fix the order of the draws, which keeps a seeded sequence repeatable.
	Bits = (Bits << 15) | static_cast<uint32>(FMath::Rand());
	Bits = (Bits << 15) | static_cast<uint32>(FMath::Rand());
	return static_cast<int32>(Bits);
}

FString UCorvainHelperLibrary::ConvertCoordinateForAnalytics(const FVector& Coordinate)
{
	// Writes the members without surrounding braces. Each value is rounded to a whole unit: 1.6
	// becomes 2 and -3.2 becomes -3.
	return FString::Printf(TEXT("\"float:x\":%.0f,\"float:y\":%.0f,\"float:z\":%.0f"), static_cast<double>(Coordinate.X),
		static_cast<double>(Coordinate.Y), static_cast<double>(Coordinate.Z));
}

void UCorvainHelperLibrary::SendAnalyticsEventBossPhase(FName BossName, int32 Phase)
{
	SendAnalyticsEvent(TEXT("boss_phase"), TEXT("boss_name"), BossName, TEXT("int32:phase"), Phase);
}

void UCorvainHelperLibrary::SendAnalyticsEventMenuScreen(const FString& MenuScreen)
{
	SendAnalyticsEvent(TEXT("MenuScreen"), TEXT("menu_screen"), MenuScreen);
}

void UCorvainHelperLibrary::SendAnalyticsEventMenuScreenWithLocation(const FString& MenuScreen, const AActor* Actor)
{
	const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
	const FVector WorldPosition = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	FString RoomName;
	FVector RoomPosition;
	// The index -1 asks for a search by location. The result can be ignored because both outputs
	// are set even on failure, so the event still goes out with an empty room name and a zero
	// position.
	GetRoomAnalyticsInfo(Actor, -1, RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("MenuScreen"), TEXT("menu_screen"), MenuScreen, TEXT("{}:world_pos"), ConvertCoordinateForAnalytics(WorldPosition),
		TEXT("level"), RoomName, TEXT("{}:level_pos"), ConvertCoordinateForAnalytics(RoomPosition));
}

void UCorvainHelperLibrary::SetAnalyticsEnabled(bool IsEnabled)
{
	if (const TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		Provider->SetEnabled(IsEnabled);
	}
}

void UCorvainHelperLibrary::SetAnalyticsPaused(bool bPaused)
{
	if (const TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		Provider->SetPaused(bPaused);
	}
}

void UCorvainHelperLibrary::SendAnalyticsEventInteract(const AActor* Actor)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	const FVector WorldPosition = Root ? Root->GetComponentLocation() : Actor->GetActorLocation();
	// A despawnable actor's room is the one its overseer keeps it in; any other actor's is where
	// it stands, else the room whose level holds it.
	int32 RoomIndex = -1;
	if (Actor->FindComponentByClass<UDespawnableActorComponent>() != nullptr)
	{
		// If the overseer has no room for it, the index stays -1 and GetRoomAnalyticsInfo falls
		// back to searching by location.
		RoomIndex = ARoomOverseer::GetActorRoomIndex(Actor, -1);
	}
	else if (const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Actor))
	{
		RoomIndex = Map->DetermineActorRoomIndex(Actor, -1);
	}
	FString RoomName;
	FVector RoomPosition;
	GetRoomAnalyticsInfo(Actor, RoomIndex, RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("interact"), TEXT("target_type"), Actor->GetClass()->GetName(), TEXT("{}:world_pos"), ConvertCoordinateForAnalytics(WorldPosition),
		TEXT("level"), RoomName, TEXT("{}:level_pos"), ConvertCoordinateForAnalytics(RoomPosition));
}

bool UCorvainHelperLibrary::GetRoomAnalyticsInfo(const AActor* Actor, int32 RoomIndex, FString& OutRoomName, FVector& OutRoomPosition)
{
	// Cleared before any early return, because callers send these values without looking at the
	// result.
	OutRoomName.Empty();
	OutRoomPosition = FVector::ZeroVector;
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || UBiomeManager::Get(Actor) == nullptr)
	{
		return false;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Actor);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return false;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	if (RoomIndex < 0)
	{
		RoomIndex = Map->GetPositionRoomIndex(Location, -1);
	}
	// Also asked when no room was found, to get the map's name for that case. The position then
	// stays zero and the method still returns true, so true does not prove that the actor is in a
	// room.
	OutRoomName = Map->GetRoomName(RoomIndex);
	if (Map->MapData->Rooms.IsValidIndex(RoomIndex))
	{
		// For an unrotated, unscaled room at (1000, 0, 0), an actor at (1200, 50, 0) gets (200,
		// 50, 0), which stays comparable wherever the room is placed.
		OutRoomPosition = Map->MapData->Rooms[RoomIndex].RoomTrn.InverseTransformPosition(Location);
	}
	return true;
}

UClass* UCorvainHelperLibrary::GetClassByName(const FString& ClassName, bool bLoadIfNotLoaded)
{
	return FClassUtil::GetClassByName(ClassName, bLoadIfNotLoaded);
}

float UCorvainHelperLibrary::TraceGroundHeight(const UWorld* World, const FVector& Start, float Offset, const AActor* IgnoredActor)
{
	// Offset is signed: from a height of 100, an offset of -500 ends the line at -400.
	const FVector End = Start + FVector(0.f, 0.f, Offset);
	FHitResult Hit;
	const FCollisionQueryParams Params(TEXT("GroundHeight"), false, IgnoredActor);
	// A null world takes the same path as a miss. Both return the line's end, so a caller cannot
	// tell them from a hit exactly there.
	if (World != nullptr && World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params))
	{
		return Hit.Location.Z;
	}
	return End.Z;
}
