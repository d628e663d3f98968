#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "RadudDebugInfo.generated.h"

class ALevelGenRoomStreamingActor;
class ULevelGenMap;
class ULevelGenMapIngame;
struct FLevelGenLoadingOverlaySettings;
class ULevelGenRoomInfos;
class URadudDebugCaptureInfo;
class URadudLocatorSelectRule;
class URadudMapDoorSelectRule;
class URadudRoomDoorSelectRule;
class URadudRoomSelectRule;

enum class ERadudDebugRecordMode : int32
{
	Idle = 0,
	Recording = 1,
	Replaying = 2,
	Finished = 3,
};

// The codes of the recorder's event stream.
namespace RadudDebugEvent
{
	constexpr uint8 AddRoomExplicit = 0;
	constexpr uint8 AddRoomConnected = 1;
	constexpr uint8 CloseDoors = 2;
	constexpr uint8 FindRooms = 3;
	constexpr uint8 FindMapLocators = 4;
	constexpr uint8 AssignMapLocators = 5;
	constexpr uint8 RemoveMapLocators = 6;
	constexpr uint8 RetryStart = 7;
	constexpr uint8 RetryNext = 8;
	constexpr uint8 RetryEnd = 9;
	constexpr uint8 PhaseStart = 10;
	constexpr uint8 PhaseFailure = 11;
	constexpr uint8 PhaseEnd = 12;
	constexpr uint8 FinalMap = 13;
}

// An open retry point of the recorded generation.
struct FRadudDebugRetryFrame
{
	int32 StartPosition = 0;
	int32 RoomCountAtStart = 0;
	FName Name;
};

// One try of the outermost retry point of phase 1, for the summary.
struct FRadudDebugTry
{
	int32 TryIndex = 0;
	int32 RoomCount = 0;
	TArray<FName> DebugNames;
	int32 LastAddConnectedResult = 0;
	bool bSuccess = false;
};

// One event of the recorded stream as the window lists it.
struct FRadudDebugEventLine
{
	int32 Position = 0;
	uint8 Code = 0;
	// Open retry points and phases around the event.
	int32 Depth = 0;
	// The innermost retry point's try, or -1 outside every retry point.
	int32 Try = -1;
	FString Label;
	FColor Color = FColor::White;
	// Where a retry point's or phase's events end (past its end event); else the next event.
	int32 EndPosition = 0;
};

// What the loading-status drawing shows of one room.
struct FRadudRoomLoadingStatus
{
	bool bHasStreamingActor = false;
	bool bLoading = false;
	bool bLoaded = false;
	bool bShowingOrShown = false;
	// One per level of the room: its package's async load percentage, negative when not loading.
	TArray<float> LevelLoadPercentages;
	int32 ActiveCount = 0;
	int32 VisibleCount = 0;
};

/**
 * The generator's recorder. The first generation is recorded as a compact event stream (one
 * code byte per event and its payload: results, colours, names by index into a name table,
 * patched end positions); later generations of the same seed replay it, only counting
 * positions, so that a step chosen in the window is met again at the same position and looked
 * into (each Begin answers true there: the generator then reports every rule and draw of the
 * step). Beside the stream it keeps a summary of phase 1's top-level tries, a note per
 * successful retry point, the finished map and the catalogue. Runs on the generator's thread
 * inside its calls, and on the game thread for the window; never both at once.
 */
UCLASS()
class QUILLARK_API URadudDebugInfo : public UObject
{
	GENERATED_BODY()

public:
	virtual void SetRoomInfos(ULevelGenRoomInfos* RoomInfos);
	virtual void BeginGeneration(int32 Seed);
	virtual void EndGeneration(ULevelGenMap* Map);
	virtual void BeginPhase(int32 Phase);
	virtual void EndPhase(ULevelGenMap* Map, bool bUnhandledFailure, bool bBlueprintErrors);

	virtual void RetryPointStart(ULevelGenMap* Map, FName Name, FColor Color, int32 Extra);
	virtual void RetryPointNext();
	virtual void RetryPointEnd(ULevelGenMap* Map, bool bSuccess);

	virtual bool BeginAddRoomExplicit(ULevelGenMap* Map, FColor Color);
	virtual void EndAddRoomExplicit(bool bSuccess);
	virtual bool BeginAddRoomConnected(ULevelGenMap* Map, FColor Color);
	// Result: 0 added, 1 no map door, 2 no room, 3 no room door, 4 overlap.
	virtual void EndAddRoomConnected(int32 Result);
	virtual bool BeginCloseDoors(ULevelGenMap* Map);
	virtual bool BeginFindRooms(ULevelGenMap* Map);
	virtual bool BeginFindMapLocators(ULevelGenMap* Map);
	virtual bool BeginAssignMapLocators(ULevelGenMap* Map, FName LocatorType, ESpawnActorCollisionHandlingMethod CollisionMethod);
	virtual bool BeginRemoveMapLocators(ULevelGenMap* Map, FName LocatorType);
	// Ends a find, close, assign or remove step.
	virtual void EndOperation();

	virtual void RecordRuleApplied(URadudMapDoorSelectRule* Rule, const TSet<int32>& Selected);
	virtual void RecordRuleApplied(URadudRoomSelectRule* Rule, const TSet<FString>& Selected);
	virtual void RecordRuleApplied(URadudRoomDoorSelectRule* Rule, const TSet<int32>& Selected);
	virtual void RecordRuleApplied(URadudLocatorSelectRule* Rule, const TSet<int32>& Selected);
	virtual void RecordSelectedMapDoor(int32 Index);
	virtual void RecordSelectedRoom(const FString& RoomName);
	virtual void RecordSelectedRoomDoor(int32 Index);

	virtual void SetCurrentPlayerRoom(int32 RoomIndex) { DebugPlayerRoom = RoomIndex; }
	// The window, once a generation has finished: seed, final map, summary, event tree and
	// catalogue. Inside an open ImGui window; the overlay settings are edited in place.
	virtual void DrawDebugWindow(ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings);
	// True once after a regeneration was asked for; reading clears the request.
	virtual bool ConsumeRegenerateRequest();
	void RequestRegenerate() { bRegenerateRequested = true; }
	// The window's "Capture extended info" on the event at EventPosition: the next generation
	// (a replay) looks into that event.
	void RequestCaptureAt(int32 EventPosition);

	// The stream as the window's event tree lists it, in stream order; stops at the final-map
	// event or where the stream ends early, and skips unknown codes a byte at a time.
	TArray<FRadudDebugEventLine> DescribeEvents() const;
	// The summary of phase 1's top-level tries, two lines per try.
	TArray<FString> DescribeTopTries() const;
	// "SUCCESS!", "Failed on map door selection", ... for a connected-room result code.
	static FString DescribeAddConnectedResult(int32 Result);

	// The window's texts. A door or locator index outside the map is shown as its bare number.
	static FString DescribeMapDoor(const ULevelGenMap* Map, int32 DoorIndex);
	static FString DescribeLocator(const ULevelGenMap* Map, int32 LocatorIndex);
	static FString DescribeMapCounts(const ULevelGenMap* Map);
	// The room's node in the room tree: index, name, tags; the player's room marked CURRENT.
	FString DescribeRoomTreeLabel(const ULevelGenMap* Map, int32 RoomIndex) const;
	// The descriptions of the map's locators that hold Filter, ignoring case; all when it is empty.
	static TArray<FString> FilterLocators(const ULevelGenMap* Map, const FString& Filter);
	// The catalogue's count line, then a line per room.
	TArray<FString> DescribeRoomInfos() const;
	static FRadudRoomLoadingStatus ReadRoomLoadingStatus(const ALevelGenRoomStreamingActor* Room);
	// The text drawn on a room in loading-status mode; empty when it is neither loading nor loaded.
	static FString DescribeRoomLoadingStatus(const FRadudRoomLoadingStatus& Status);
	// Where a capture's rule node tells how many results the rule left.
	static FString DescribeRuleResults(const FString& RuleDescription, int32 ResultCount);

	// The window's process-wide settings: the CSV export's header and the locator filter.
	static bool& IncludeCsvHeader();
	static FString GetLocatorFilter();
	static void SetLocatorFilter(const FString& Filter);
	// Writes "AllGenerationRooms.csv" into the project's saved folder: one line per room of the
	// catalogue (name, theme, type, stream name), after a header line when asked. False when
	// there is no catalogue or the file cannot be written.
	bool ExportRoomInfosCsv(bool bIncludeHeader) const;

	ERadudDebugRecordMode GetRecordMode() const { return RecordMode; }
	int32 GetRandomSeed() const { return RandomSeed; }
	int32 GetDebugPlayerRoom() const { return DebugPlayerRoom; }
	int32 GetPosition() const { return Position; }
	const TArray<uint8>& GetEventData() const { return EventData; }
	const TArray<FRadudDebugTry>& GetTopTries() const { return TopTries; }
	const FString* FindEventNote(int32 EventPosition) const { return EventNotes.Find(EventPosition); }

	UPROPERTY()
	ULevelGenMap* FinalMap = nullptr;

	UPROPERTY()
	ULevelGenRoomInfos* AllRoomInfos = nullptr;

	// The capture of the event in progress, while it runs.
	UPROPERTY()
	URadudDebugCaptureInfo* CaptureInfo = nullptr;

	// Finished captures by event position.
	UPROPERTY()
	TMap<int32, URadudDebugCaptureInfo*> DataCaptureInfo;

	// The window's check boxes of the final-map section.
	bool bShowGraphicsOnly = false;
	bool bShowLoadingStatus = false;

	// The room the mouse is over in the room tree of the section drawn last; -1 for none.
	int32 GetHoveredRoom() const { return HoveredRoom; }

private:
	bool IsRecording() const { return RecordMode == ERadudDebugRecordMode::Recording; }
	bool IsReplaying() const { return RecordMode == ERadudDebugRecordMode::Replaying; }
	// Starts an event of Size bytes: notes its start, looks whether it is the one to capture,
	// and, when recording, writes its code (the caller writes the rest).
	bool BeginEvent(uint8 Code, int32 Size, ULevelGenMap* Map);
	void EndOfEvent();
	bool CheckCapture(ULevelGenMap* Map);
	// Appends while recording; advances Position by Size while replaying.
	void Skip(int32 Size);
	void AppendByte(uint8 Value);
	void AppendInt32(int32 Value);
	void AppendName(FName Name);
	void AppendColor(FColor Color);
	void PatchByte(int32 At, uint8 Value);
	void PatchInt32(int32 At, int32 Value);
	void EndRetryFrame(const FRadudDebugRetryFrame& Frame, ULevelGenMap* Map, bool bSuccess, bool bSummarise);
	// The event at At: its code, label, colour and end (the patched one of a retry point or
	// phase, else the next event); Size its bytes. False where the stream ends inside it.
	bool ReadEvent(int32 At, FRadudDebugEventLine& Line, int32& Size) const;

	// The window's sections (RadudDebugInfoWindow.cpp).
	void DrawEventTree(ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings);
	void DrawEventDetails(int32 EventPosition, uint8 Code, ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings);
	void DrawCaptureRules(const URadudDebugCaptureInfo& Capture, uint8 Code);
	void DrawRoomInfoSection();
	void DrawFinalMapSection(ULevelGenMap* Map, ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings);
	void DrawRoomTree(const ULevelGenMap* Map, int32 RoomIndex);
	void DrawMap(const ULevelGenMap* Map, const ULevelGenMapIngame* MapIngame) const;
	void DrawLocators(const ULevelGenMap* Map);

	ERadudDebugRecordMode RecordMode = ERadudDebugRecordMode::Idle;
	int32 RandomSeed = 0;
	int32 DebugPlayerRoom = -1;
	TArray<uint8> EventData;
	int32 Position = 0;
	int32 CurrentPhase = -1;
	int32 EventStart = -1;
	TArray<FRadudDebugRetryFrame> RetryStack;
	int32 PhaseEventStart = -1;
	TArray<FRadudDebugTry> TopTries;
	TMap<FName, int32> NameToIndex;
	TMap<int32, FName> IndexToName;
	bool bRegenerateRequested = false;
	int32 CaptureAtPosition = -1;
	TMap<int32, FString> EventNotes;
	int32 LastAddConnectedResult = 0;
	int32 HoveredRoom = -1;
};
