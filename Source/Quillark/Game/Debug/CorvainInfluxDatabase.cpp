/*
 * Turns frame timings and room changes into line-protocol text and posts it over HTTP in batches.
 * ReadSettings and Initialize run first; after that Tick lets UpdateGenericStats append records to
 * PendingLines, and hands the text to Send once the flush interval has passed and a request slot
 * is free. Send builds the request on a pool thread, and the completion handler gives the slot
 * back through the atomic RequestsInFlight. Records are built in place in that one buffer, so
 * BeginLine, the fields and EndLine must run in this order with no other write in between.
 */
#include "Game/Debug/CorvainInfluxDatabase.h"

#include "Async/Async.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Debug/InfluxPerformanceTracker.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "HAL/PlatformTime.h"
#include "HttpModule.h"
#include "Interfaces/IHttpResponse.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/DateTime.h"
#include "Misc/EngineVersion.h"
#include "Misc/Guid.h"
#include "Misc/Parse.h"
#include "RenderCore.h"
#include "RHI/DynamicRHI.h"
#include "ZRNEnumUtil.h"

#include <cmath>
#include <cstdio>

DEFINE_LOG_CATEGORY_STATIC(Metrics, Log, All);

namespace
{
const TCHAR* const SettingsSection = TEXT("/Script/Quillark.CorvainInfluxDatabase");

// The line protocol's escapes: a backslash before each character that would end the part.
void AppendEscaped(FString& Out, const FString& Text, const TCHAR* Special)
{
	for (const TCHAR C : Text)
	{
		for (const TCHAR* S = Special; *S != 0; ++S)
		{
			if (*S == C)
			{
				Out.AppendChar('\\');
				break;
			}
		}
		Out.AppendChar(C);
	}
}

// An equals sign needs no escape here, since only a comma or a space ends a measurement name.
void AppendMeasurement(FString& Out, const FString& Name)
{
	AppendEscaped(Out, Name, TEXT(", "));
}

// Tag keys and values, and field keys.
void AppendKey(FString& Out, const FString& Key)
{
	AppendEscaped(Out, Key, TEXT(",= "));
}

void AppendStringField(FString& Out, const FString& Value)
{
	Out.AppendChar('"');
	AppendEscaped(Out, Value, TEXT("\"\\"));
	Out.AppendChar('"');
}

// The line protocol has no text for infinities or not-a-number: such a value would fail the whole
// batch, so it is written as 0.
void AppendNumber(FString& Out, double Value)
{
	char Buffer[64];
	// snprintf returns the length the full text would have had, over 300 characters for a huge
	// double, or a negative number on failure; the clamp to 0..63 keeps the append inside Buffer.
	const int Length = std::snprintf(Buffer, sizeof(Buffer), "%f", std::isfinite(Value) ? Value : 0.0);
	Out.AppendChars(Buffer, FMath::Clamp(Length, 0, static_cast<int>(sizeof(Buffer)) - 1));
}

// A thread or GPU time of the last frame in milliseconds; anything above 100 ms is no frame
// figure but a stall or a counter that was not set, and counts as 0.
double FrameCounterMilliseconds(uint32 Cycles)
{
	const double Milliseconds = FPlatformTime::ToMilliseconds(Cycles);
	return (Milliseconds < 0.0 || std::isnan(Milliseconds) || Milliseconds > 100.0) ? 0.0 : Milliseconds;
}

// A tick is 100 ns, so 10,000 make a millisecond: 25,000 ticks give 2, the fraction cut off. The
// unit has to match precision=ms in WriteUrl, or the points land at the wrong time.
uint64 UnixMilliseconds()
{
	const int64 Ticks = (FDateTime::UtcNow() - FDateTime(1970, 1, 1)).GetTicks();
	return static_cast<uint64>(static_cast<int64>(static_cast<double>(Ticks) * 0.0001));
}
}

UCorvainInfluxDatabase* UCorvainInfluxDatabase::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance != nullptr ? Instance->GetInfluxManager() : nullptr;
}

void UCorvainInfluxDatabase::ReadSettings()
{
	if (GConfig != nullptr)
	{
		GConfig->GetBool(SettingsSection, TEXT("bEnabled"), bEnabled, GGameIni);
		GConfig->GetString(SettingsSection, TEXT("ServerAddress"), ServerAddress, GGameIni);
		GConfig->GetInt(SettingsSection, TEXT("ServerPort"), ServerPort, GGameIni);
	}
	FString Endpoint;
	if (!FParse::Value(FCommandLine::Get(), TEXT("Metrics="), Endpoint))
	{
		return;
	}
	FString Host;
	FString PortText;
	int32 Port = 0;
	// The split is at the last colon, so earlier colons stay in the host. box:8086 gives box and
	// 8086, while box:70000, :8086 and box:abc are rejected before any member changes.
	if (!Endpoint.Split(TEXT(":"), &Host, &PortText, ESearchCase::CaseSensitive, ESearchDir::FromEnd) || Host.IsEmpty()
		|| !PortText.IsNumeric() || (Port = FCString::Atoi(*PortText)) < 1 || Port > 65535)
	{
		UE_LOG(Metrics, Warning, TEXT("-Metrics=%s is no host:port; metrics stay off"), *Endpoint);
		return;
	}
	ServerAddress = Host;
	ServerPort = Port;
	bEnabled = true;
}

// Address, port and database name are fixed into WriteUrl here, so later changes to them do not
// reach the requests. bInitialized is set for a disabled writer too.
void UCorvainInfluxDatabase::Initialize()
{
	WriteUrl = FString::Printf(TEXT("http://%s:%i/write?db=%s&precision=ms"), *ServerAddress, ServerPort, *DatabaseName);
	RunId = FGuid::NewGuid().ToString(EGuidFormats::Short);
	bInitialized = true;
	if (!bEnabled)
	{
		return;
	}
	// Room for a few seconds of lines, so that filling a batch does not grow the buffer.
	PendingLines.Reserve(16 * 1024);
	PerformanceTracker = MakeShared<FInfluxPerformanceTracker>();
	if (GEngine != nullptr)
	{
		GEngine->AddPerformanceDataConsumer(PerformanceTracker);
	}
	UE_LOG(Metrics, Log, TEXT("writing to %s, run %s"), *WriteUrl, *RunId);
}

void UCorvainInfluxDatabase::Tick(float DeltaSeconds)
{
	if (!bEnabled)
	{
		return;
	}
	UpdateGenericStats(DeltaSeconds);
	TimeSinceFlush += DeltaSeconds;
	// A batch held back for want of a slot stays in PendingLines while TimeSinceFlush keeps
	// growing, so the first tick with a free slot sends it. With the defaults a fifth batch waits
	// for one of four requests to finish.
	if (TimeSinceFlush < FlushInterval || PendingLines.IsEmpty() || RequestsInFlight.load() >= MaxRequestsInFlight)
	{
		return;
	}
	if (DroppedLines > 0)
	{
		UE_LOG(Metrics, Warning, TEXT("sending a batch of %d bytes; %d older lines were dropped to keep the buffer within %d bytes"),
			PendingLines.Len(), DroppedLines, MaxPendingBytes);
		DroppedLines = 0;
	}
	Send(PendingLines);
	// Keeps the buffer's memory: the next batch fills it without growing it again.
	PendingLines.Reset();
	TimeSinceFlush = 0.0f;
}

// Lines not yet sent are discarded. Clearing bEnabled makes a later Tick or WriteStat return at
// once.
void UCorvainInfluxDatabase::Shutdown()
{
	if (PerformanceTracker.IsValid() && GEngine != nullptr)
	{
		GEngine->RemovePerformanceDataConsumer(PerformanceTracker);
	}
	PerformanceTracker.Reset();
	PendingLines.Empty();
	DroppedLines = 0;
	bEnabled = false;
	bInitialized = false;
}

// The room goes first because WriteRoomChange rebuilds SecondTags, which the per-second record
// uses. A room name contains at least a dot, so it differs from the initially empty LastRoomName
// and the first call fills the tags.
void UCorvainInfluxDatabase::UpdateGenericStats(float DeltaSeconds)
{
	const FString& RoomName = GetRoomName();
	if (!RoomName.Equals(LastRoomName, ESearchCase::IgnoreCase))
	{
		WriteRoomChange(RoomName);
	}
	TimeSinceGenericStats += DeltaSeconds;
	if (TimeSinceGenericStats >= 1.0f)
	{
		WritePerSecondStats();
		// Restarts from 0 and drops the remainder: with frames of 0.4 s a record comes every 1.2
		// s.
		TimeSinceGenericStats = 0.0f;
	}
}

// The annotation, then the percentiles of the room left (still LastRoomName while the tags are
// made), then the tracker starts over for the new room.
void UCorvainInfluxDatabase::WriteRoomChange(const FString& RoomName)
{
	WriteAnnotation(FString::Printf(TEXT("Room Change: '%s'"), *RoomName), FString::Printf(TEXT("Room has been changed to '%s'"), *RoomName), {});
	if (PerformanceTracker.IsValid() && PerformanceTracker->FrameTimes.Num() > 0)
	{
		// GetPercentileValue takes a mutable array, so it is given copies and not the tracker's
		// own series.
		TArray<float> FrameTimes = PerformanceTracker->FrameTimes;
		TArray<float> GameThreadTimes = PerformanceTracker->GameThreadTimes;
		TArray<float> RenderThreadTimes = PerformanceTracker->RenderThreadTimes;
		TArray<float> RHIThreadTimes = PerformanceTracker->RHIThreadTimes;
		TArray<float> GPUTimes = PerformanceTracker->GPUTimes;
		TMap<FString, double> Fields;
		// The samples are in seconds: a 95th percentile of 0.02 s is 20 ms and gives 50 fps, the
		// rate of a slow frame and not a mean. A percentile of 0 gives infinity, which
		// AppendNumber writes as 0.
		Fields.Add(TEXT("average_fps"), 1000.0 / (FInfluxPerformanceTracker::GetPercentileValue(FrameTimes, 95) * 1000.0));
		Fields.Add(TEXT("game_thread_ms"), FInfluxPerformanceTracker::GetPercentileValue(GameThreadTimes, 95) * 1000.0);
		Fields.Add(TEXT("render_thread_ms"), FInfluxPerformanceTracker::GetPercentileValue(RenderThreadTimes, 95) * 1000.0);
		Fields.Add(TEXT("rhi_thread_ms"), FInfluxPerformanceTracker::GetPercentileValue(RHIThreadTimes, 95) * 1000.0);
		Fields.Add(TEXT("gpu_ms"), FInfluxPerformanceTracker::GetPercentileValue(GPUTimes, 95) * 1000.0);
		TMap<FString, FString> Tags;
		AddGenericTags(Tags);
		AddLocationTags(Tags);
		WriteStat(TEXT("p95_frametimes"), Fields, Tags);
	}
	if (PerformanceTracker.IsValid())
	{
		// A long stay's series give their memory back; the next room starts with the usual room.
		PerformanceTracker->Reset();
		PerformanceTracker->Presize(FInfluxPerformanceTracker::ReservedSamples);
	}
	LastRoomName = RoomName;
	SecondTags.Reset();
	AddGenericTags(SecondTags);
	AddLocationTags(SecondTags);
}

void UCorvainInfluxDatabase::WritePerSecondStats()
{
	const uint32 GPUCycles = GDynamicRHI != nullptr ? GDynamicRHI->RHIGetGPUFrameCycles(0) : 0;
	if (SecondFields.Num() == 0)
	{
		// The keys go in once, in the order of Values below. Nothing is removed from the map, so
		// it iterates in insertion order and the loop can pair the two by index; a new figure
		// needs the same place in both lists.
		for (const TCHAR* Key : {TEXT("average_fps"), TEXT("game_thread_ms"), TEXT("render_thread_ms"), TEXT("rhi_thread_ms"), TEXT("gpu_ms")})
		{
			SecondFields.Add(Key, 0.0);
		}
	}
	int32 Index = 0;
	const double Values[] = {GAverageFPS, FrameCounterMilliseconds(GGameThreadTime), FrameCounterMilliseconds(GRenderThreadTime),
		FrameCounterMilliseconds(GRHIThreadTime), FrameCounterMilliseconds(GPUCycles)};
	for (TPair<FString, double>& Field : SecondFields)
	{
		Field.Value = Values[Index++];
	}
	WriteStat(TEXT("frametimes"), SecondFields, SecondTags);
}

// The newline goes before a line and not after it, so a batch has no empty last line. The closing
// space ends the tags and lets the fields begin.
void UCorvainInfluxDatabase::BeginLine(const FString& Name, const TMap<FString, FString>& Tags)
{
	if (!PendingLines.IsEmpty())
	{
		PendingLines.AppendChar('\n');
	}
	AppendMeasurement(PendingLines, Name);
	for (const TPair<FString, FString>& Tag : Tags)
	{
		PendingLines.AppendChar(',');
		AppendKey(PendingLines, Tag.Key);
		PendingLines.AppendChar('=');
		AppendKey(PendingLines, Tag.Value);
	}
	PendingLines.AppendChar(' ');
}

void UCorvainInfluxDatabase::EndLine()
{
	char Buffer[32];
	const int Length = std::snprintf(Buffer, sizeof(Buffer), " %llu", static_cast<unsigned long long>(UnixMilliseconds()));
	PendingLines.AppendChars(Buffer, FMath::Clamp(Length, 0, static_cast<int>(sizeof(Buffer)) - 1));
	// Tested once the line is whole, so the buffer may pass the cap while a line is being written,
	// but DropOldestLines meets complete lines only.
	if (PendingLines.Len() > MaxPendingBytes)
	{
		DropOldestLines();
	}
}

// Whole lines go from the front until the rest fits; a single line larger than the cap goes too.
void UCorvainInfluxDatabase::DropOldestLines()
{
	int32 Cut = 0;
	while (PendingLines.Len() - Cut > MaxPendingBytes)
	{
		// With a cap of 10 and three lines of 4 characters the text is 14 long: the newline at 4
		// sets Cut to 5, the remaining 9 fit, and one line is dropped. Cut passes the newline too,
		// so the rest starts with a measurement.
		const int32 Newline = PendingLines.Find(TEXT("\n"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Cut);
		++DroppedLines;
		Cut = Newline == INDEX_NONE ? PendingLines.Len() : Newline + 1;
	}
	PendingLines.RemoveAt(0, Cut, false);
}

// A finished line reads like frametimes,room=A gpu_ms=8.500000 1700000000000.
void UCorvainInfluxDatabase::WriteStat(const FString& Name, const TMap<FString, double>& Fields, const TMap<FString, FString>& Tags)
{
	if (!bEnabled)
	{
		return;
	}
	BeginLine(Name, Tags);
	bool bFirst = true;
	for (const TPair<FString, double>& Field : Fields)
	{
		if (!bFirst)
		{
			PendingLines.AppendChar(',');
		}
		bFirst = false;
		AppendKey(PendingLines, Field.Key);
		PendingLines.AppendChar('=');
		AppendNumber(PendingLines, Field.Value);
	}
	EndLine();
}

void UCorvainInfluxDatabase::WriteStat(const FString& Name, const TMap<FString, FString>& Fields, const TMap<FString, FString>& Tags)
{
	if (!bEnabled)
	{
		return;
	}
	BeginLine(Name, Tags);
	bool bFirst = true;
	for (const TPair<FString, FString>& Field : Fields)
	{
		if (!bFirst)
		{
			PendingLines.AppendChar(',');
		}
		bFirst = false;
		AppendKey(PendingLines, Field.Key);
		PendingLines.AppendChar('=');
		AppendStringField(PendingLines, Field.Value);
	}
	EndLine();
}

// Tags here are no line-protocol tags: they are joined into one text field, a and b as "a,b" and
// an empty list as an empty string.
void UCorvainInfluxDatabase::WriteAnnotation(const FString& Title, const FString& Text, const TArray<FString>& Tags)
{
	if (!bEnabled)
	{
		return;
	}
	TMap<FString, FString> Fields;
	Fields.Add(TEXT("title"), Title);
	Fields.Add(TEXT("text"), Text);
	Fields.Add(TEXT("tags"), FString::Join(Tags, TEXT(",")));
	WriteStat(TEXT("annotations"), Fields, TMap<FString, FString>());
}

void UCorvainInfluxDatabase::AddGenericTags(TMap<FString, FString>& Tags) const
{
	Tags.Add(TEXT("changelist"), FString::Printf(TEXT("%u"), FEngineVersion::Current().GetChangelist()));
	Tags.Add(TEXT("runid"), RunId);
	Tags.Add(TEXT("configuration"), ZRNEnumToString(FApp::GetBuildConfiguration()));
}

// Takes LastRoomName and not GetRoomName, so the caller picks the room by calling this before or
// after LastRoomName is set.
void UCorvainInfluxDatabase::AddLocationTags(TMap<FString, FString>& Tags) const
{
	Tags.Add(TEXT("room"), LastRoomName);
	Tags.Add(TEXT("biome"), ZRNUEnumToString(GetBiome()));
}

const FString& UCorvainInfluxDatabase::GetRoomName()
{
	const UObject* Context = GetOuter();
	UWorld* World = GetWorld();
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(Context);
	const ACorvainGameState* GameState = ACorvainGameState::Get(Context);
	// The null tests come first because the later ones, and the RoomIndex line, dereference
	// Activation. The level's name stands in when the player is in no numbered room or the map is
	// not generated.
	const bool bLevelName = Activation == nullptr || Activation->GetLocalPlayerRoom() < 0 || GameState == nullptr || !GameState->IsGeneratedMap();
	const int32 RoomIndex = bLevelName ? INDEX_NONE : Activation->GetLocalPlayerRoom();
	const ULevelGenMapIngame* Map = !bLevelName && UBiomeManager::Get(Context) != nullptr ? UBiomeManager::GetCurrentBiomeMap(Context) : nullptr;
	const EBiome Biome = GetBiome();
	// The inputs are looked up on every call; only the string is cached. bRoomNameMade guards the
	// first call, when null pointers and INDEX_NONE could match the members' defaults and return
	// the empty cache.
	if (bRoomNameMade && RoomNameWorld.Get() == World && RoomNameIndex == RoomIndex && RoomNameBiome == Biome && RoomNameMap.Get() == Map)
	{
		return RoomNameCache;
	}
	FString Room;
	if (bLevelName)
	{
		Room = UGameplayStatics::GetCurrentLevelName(Context, true);
	}
	else if (Map != nullptr)
	{
		Room = Map->GetRoomName(RoomIndex);
	}
	// Without a map Room is empty, and the name ends in the dot.
	RoomNameCache = FString::Printf(TEXT("%s.%s"), *ZRNUEnumToString(Biome), *Room);
	RoomNameWorld = World;
	RoomNameMap = Map;
	RoomNameIndex = RoomIndex;
	RoomNameBiome = Biome;
	bRoomNameMade = true;
	return RoomNameCache;
}

EBiome UCorvainInfluxDatabase::GetBiome() const
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(GetOuter());
	return BiomeManager != nullptr ? BiomeManager->GetCurrentBiome() : EBiome::NoBiome;
}

void UCorvainInfluxDatabase::Send(const FString& Payload)
{
	// Counted before the task starts, so that the next Tick already sees the slot taken.
	++RequestsInFlight;
	TWeakObjectPtr<UCorvainInfluxDatabase> WeakThis(this);
	const FString Url = WriteUrl;
	// The lambda holds its own copies of the URL and the text, because Tick clears the buffer
	// right after this call. The object is held weakly: it may be gone before the answer comes,
	// which is then ignored.
	Async(EAsyncExecution::ThreadPool, [WeakThis, Url, Payload]()
	{
		FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetVerb(TEXT("POST"));
		Request->SetURL(Url);
		Request->SetHeader(TEXT("Content-Type"), TEXT("application/x-www-form-urlencoded"));
		Request->SetContentAsString(Payload);
		Request->OnProcessRequestComplete().BindLambda([WeakThis](FHttpRequestPtr InRequest, FHttpResponsePtr InResponse, bool bSucceeded)
		{
			if (UCorvainInfluxDatabase* Self = WeakThis.Get())
			{
				Self->HandlePostEventCompleted(InRequest, InResponse, bSucceeded);
			}
		});
		Request->ProcessRequest();
	});
}

// A refused or failed batch is lost: metrics are a live view, not a record worth a retry.
void UCorvainInfluxDatabase::HandlePostEventCompleted(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bSucceeded)
{
	if (Response.IsValid() && Response->GetResponseCode() >= 400 && Response->GetResponseCode() <= 599)
	{
		UE_LOG(Metrics, Verbose, TEXT("the database refused a batch: %d %s"), Response->GetResponseCode(), *Response->GetContentAsString().Left(200));
	}
	// Runs for success, refusal and failure alike. An outcome that skipped it would use up its
	// slot for good, and MaxRequestsInFlight of those would stop all sending.
	--RequestsInFlight;
}
