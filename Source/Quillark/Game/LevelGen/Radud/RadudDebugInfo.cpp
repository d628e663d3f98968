/*
 * Writes a generation's steps into a byte stream on the first run and, on later runs, walks the
 * same positions without writing. Control arrives as nested calls: generation, phase, retry
 * points, then single steps, each opened and closed in order. While recording, Position equals the
 * stream's length; while replaying, it advances by the fixed event sizes, so both runs agree only
 * if the same calls come in the same order. Results unknown at the start of an event are written
 * as zeros and patched later. Rule and draw reports are kept only while a capture is open.
 */
#include "RadudDebugInfo.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudDebugCaptureInfo.h"
#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "UObject/ObjectDuplication.h"

namespace
{
	// Sizes of the events, code byte included.
	constexpr int32 RadudAddRoomEventSize = 6;
	constexpr int32 RadudPlainEventSize = 1;
	constexpr int32 RadudAssignEventSize = 6;
	constexpr int32 RadudRemoveEventSize = 5;
	// Code 1, success 1, end position 4, name index 4, colour 4 and extra 4 make 18. Each size has
	// to match what the recording branch appends, or every later position in a replay shifts.
	constexpr int32 RadudRetryStartEventSize = 18;
	constexpr int32 RadudPhaseStartEventSize = 9;
	constexpr int32 RadudPhaseFailureEventSize = 2;
}

void URadudDebugInfo::SetRoomInfos(ULevelGenRoomInfos* RoomInfos)
{
	AllRoomInfos = RoomInfos;
}

// Resets the per-run counters but not CaptureAtPosition, because a capture requested beforehand
// has to survive until this run reaches it.
void URadudDebugInfo::BeginGeneration(int32 Seed)
{
	Position = 0;
	CurrentPhase = -1;
	EventStart = -1;
	PhaseEventStart = -1;
	RetryStack.Empty();
	LastAddConnectedResult = 0;
	if (RecordMode == ERadudDebugRecordMode::Idle)
	{
		RecordMode = ERadudDebugRecordMode::Recording;
		RandomSeed = Seed;
	}
	else if (RecordMode == ERadudDebugRecordMode::Finished)
	{
		// The stream, names, summary and notes stay as recorded; this run only counts positions.
		RecordMode = ERadudDebugRecordMode::Replaying;
	}
}

// Closes the run in either mode. Only the recording run stores Map, so FinalMap remains the
// recorded one after replays.
void URadudDebugInfo::EndGeneration(ULevelGenMap* Map)
{
	if (IsRecording())
	{
		AppendByte(RadudDebugEvent::FinalMap);
		FinalMap = Map;
	}
	else if (IsReplaying())
	{
		Skip(RadudPlainEventSize);
	}
	// A capture is taken once per request.
	CaptureAtPosition = -1;
	RecordMode = ERadudDebugRecordMode::Finished;
}

void URadudDebugInfo::BeginPhase(int32 Phase)
{
	PhaseEventStart = Position;
	CurrentPhase = Phase;
	if (IsRecording())
	{
		AppendByte(RadudDebugEvent::PhaseStart);
		AppendInt32(0);
		AppendInt32(Phase);
	}
	else
	{
		Skip(RadudPhaseStartEventSize);
	}
}

void URadudDebugInfo::EndPhase(ULevelGenMap* Map, bool bUnhandledFailure, bool bBlueprintErrors)
{
	// The start is copied out before the members are reset, since the end position is patched into
	// that event last.
	const int32 PhaseStart = PhaseEventStart;
	PhaseEventStart = -1;
	CurrentPhase = -1;
	if (bBlueprintErrors)
	{
		// The script stopped inside its retry points: each is closed as failed, unnoted.
		while (RetryStack.Num() > 0)
		{
			// Frames close innermost first. In a replay each one still skips its end byte, which
			// keeps the count equal to the recording.
			EndRetryFrame(RetryStack.Pop(), Map, false, false);
		}
	}
	if (bUnhandledFailure || bBlueprintErrors)
	{
		if (IsRecording())
		{
			AppendByte(RadudDebugEvent::PhaseFailure);
			// The payload is 1 for script errors and 0 for a plain unhandled failure; when both
			// flags are set, 1 wins.
			AppendByte(bBlueprintErrors ? 1 : 0);
		}
		else
		{
			Skip(RadudPhaseFailureEventSize);
		}
	}
	if (IsRecording())
	{
		AppendByte(RadudDebugEvent::PhaseEnd);
		// The end lies past the PhaseEnd byte. An empty phase starting at 0 takes 9 bytes plus 1,
		// so 10 is written into bytes 1 to 4.
		PatchInt32(PhaseStart + 1, Position);
	}
	else
	{
		Skip(RadudPlainEventSize);
	}
}

void URadudDebugInfo::RetryPointStart(ULevelGenMap* Map, FName Name, FColor Color, int32 Extra)
{
	// The frame is pushed in both modes and before any byte is written, so it holds the position
	// of the event's code byte, from which the later patches are offset.
	RetryStack.Add({Position, Map ? Map->Rooms.Num() : 0, Name});
	if (!IsRecording())
	{
		Skip(RadudRetryStartEventSize);
		return;
	}
	AppendByte(RadudDebugEvent::RetryStart);
	AppendByte(0);
	AppendInt32(0);
	AppendName(Name);
	AppendColor(Color);
	AppendInt32(Extra);
	// A retry point inside a top-level try names the try's path in the summary.
	if (CurrentPhase == 1 && RetryStack.Num() > 1 && TopTries.Num() > 0)
	{
		TArray<FName>& Names = TopTries.Last().DebugNames;
		Names.Reset();
		for (const FRadudDebugRetryFrame& Frame : RetryStack)
		{
			Names.Add(Frame.Name);
		}
	}
}

void URadudDebugInfo::RetryPointNext()
{
	if (!IsRecording())
	{
		Skip(RadudPlainEventSize);
		return;
	}
	AppendByte(RadudDebugEvent::RetryNext);
	// With only the outermost retry point open, a next means a new top-level try; deeper ones add
	// nothing to the summary.
	if (CurrentPhase == 1 && RetryStack.Num() == 1)
	{
		FRadudDebugTry& Try = TopTries.AddDefaulted_GetRef();
		// The index is stored because the later sort by room count moves the entries.
		Try.TryIndex = TopTries.Num() - 1;
	}
}

void URadudDebugInfo::RetryPointEnd(ULevelGenMap* Map, bool bSuccess)
{
	// An end without a start has no frame to close; the stream stays as it is.
	if (RetryStack.Num() == 0)
	{
		return;
	}
	EndRetryFrame(RetryStack.Pop(), Map, bSuccess, true);
}

// Expects Frame to be popped already, so RetryStack.Num() here counts the retry points still open
// around it. Success goes to offset 1 of the start event and the end position to offset 2.
void URadudDebugInfo::EndRetryFrame(const FRadudDebugRetryFrame& Frame, ULevelGenMap* Map, bool bSuccess, bool bSummarise)
{
	if (!IsRecording())
	{
		Skip(RadudPlainEventSize);
		return;
	}
	AppendByte(RadudDebugEvent::RetryEnd);
	PatchByte(Frame.StartPosition + 1, bSuccess ? 1 : 0);
	PatchInt32(Frame.StartPosition + 2, Position);
	if (!bSummarise)
	{
		return;
	}
	const int32 RoomCount = Map ? Map->Rooms.Num() : 0;
	if (bSuccess)
	{
		const int32 Added = RoomCount - Frame.RoomCountAtStart;
		// Added above zero implies a non-null Map with at least one room, which the Last() call
		// relies on. Growing from 4 rooms to 7 gives "Added 3 rooms".
		const FString LastRoom = Added > 0 && Map->Rooms.Last().Room ? Map->Rooms.Last().Room->RoomName : FString();
		EventNotes.Add(Frame.StartPosition, FString::Printf(TEXT("Added %d rooms (Last: %s)"), Added, *LastRoom));
	}
	if (CurrentPhase != 1)
	{
		return;
	}
	if (RetryStack.Num() == 0)
	{
		// The outermost retry point has closed: tries with the most rooms come first, and equal
		// ones keep the order they ran in.
		TopTries.StableSort([](const FRadudDebugTry& A, const FRadudDebugTry& B) { return A.RoomCount > B.RoomCount; });
	}
	else if (RetryStack.Num() == 1 && TopTries.Num() > 0)
	{
		// A try's own retry point ended: what the try reached goes to its summary line.
		FRadudDebugTry& Try = TopTries.Last();
		Try.RoomCount = RoomCount;
		Try.LastAddConnectedResult = LastAddConnectedResult;
		Try.bSuccess = bSuccess;
		// Cleared so that the next try does not inherit this one's result.
		LastAddConnectedResult = 0;
	}
}

bool URadudDebugInfo::BeginAddRoomExplicit(ULevelGenMap* Map, FColor Color)
{
	const bool bCapture = BeginEvent(RadudDebugEvent::AddRoomExplicit, RadudAddRoomEventSize, Map);
	if (IsRecording())
	{
		// Placeholder for the result, patched by the matching End call. In a replay BeginEvent has
		// already skipped the whole event, payload included.
		AppendByte(0);
		AppendColor(Color);
	}
	return bCapture;
}

void URadudDebugInfo::EndAddRoomExplicit(bool bSuccess)
{
	if (IsRecording() && EventStart >= 0)
	{
		PatchByte(EventStart + 1, bSuccess ? 1 : 0);
	}
	// Runs in replays too, as this is what closes an open capture.
	EndOfEvent();
}

bool URadudDebugInfo::BeginAddRoomConnected(ULevelGenMap* Map, FColor Color)
{
	const bool bCapture = BeginEvent(RadudDebugEvent::AddRoomConnected, RadudAddRoomEventSize, Map);
	if (IsRecording())
	{
		AppendByte(0);
		AppendColor(Color);
	}
	return bCapture;
}

void URadudDebugInfo::EndAddRoomConnected(int32 Result)
{
	LastAddConnectedResult = Result;
	if (IsRecording() && EventStart >= 0)
	{
		PatchByte(EventStart + 1, (uint8)Result);
	}
	EndOfEvent();
}

bool URadudDebugInfo::BeginCloseDoors(ULevelGenMap* Map)
{
	return BeginEvent(RadudDebugEvent::CloseDoors, RadudPlainEventSize, Map);
}

bool URadudDebugInfo::BeginFindRooms(ULevelGenMap* Map)
{
	return BeginEvent(RadudDebugEvent::FindRooms, RadudPlainEventSize, Map);
}

bool URadudDebugInfo::BeginFindMapLocators(ULevelGenMap* Map)
{
	return BeginEvent(RadudDebugEvent::FindMapLocators, RadudPlainEventSize, Map);
}

bool URadudDebugInfo::BeginAssignMapLocators(ULevelGenMap* Map, FName LocatorType, ESpawnActorCollisionHandlingMethod CollisionMethod)
{
	const bool bCapture = BeginEvent(RadudDebugEvent::AssignMapLocators, RadudAssignEventSize, Map);
	if (IsRecording())
	{
		AppendName(LocatorType);
		AppendByte((uint8)CollisionMethod);
	}
	return bCapture;
}

bool URadudDebugInfo::BeginRemoveMapLocators(ULevelGenMap* Map, FName LocatorType)
{
	const bool bCapture = BeginEvent(RadudDebugEvent::RemoveMapLocators, RadudRemoveEventSize, Map);
	if (IsRecording())
	{
		AppendName(LocatorType);
	}
	return bCapture;
}

void URadudDebugInfo::EndOperation()
{
	EndOfEvent();
}

bool URadudDebugInfo::BeginEvent(uint8 Code, int32 Size, ULevelGenMap* Map)
{
	EventStart = Position;
	// Has to come before the code byte is written or skipped, because the comparison needs
	// Position to be still at the event's start.
	const bool bCapture = CheckCapture(Map);
	if (IsRecording())
	{
		AppendByte(Code);
	}
	else
	{
		Skip(Size);
	}
	return bCapture;
}

void URadudDebugInfo::EndOfEvent()
{
	// Only the current pointer is dropped; the capture stays reachable through DataCaptureInfo.
	// Later rule reports are then ignored until another capture opens.
	CaptureInfo = nullptr;
	EventStart = -1;
}

bool URadudDebugInfo::CheckCapture(ULevelGenMap* Map)
{
	if (CaptureAtPosition < 0 || Position != CaptureAtPosition)
	{
		return false;
	}
	CaptureInfo = NewObject<URadudDebugCaptureInfo>(this);
	// Capturing the same position again replaces the earlier entry.
	DataCaptureInfo.Add(CaptureAtPosition, CaptureInfo);
	if (Map)
	{
		// The map as the step found it: the generation goes on changing the original.
		CaptureInfo->CaptureMap = DuplicateObject<ULevelGenMap>(Map, this);
	}
	return true;
}

void URadudDebugInfo::RecordRuleApplied(URadudMapDoorSelectRule* Rule, const TSet<int32>& Selected)
{
	if (CaptureInfo)
	{
		FRadudDebugMapDoorSelectRule& Captured = CaptureInfo->CaptureRulesMapDoor.AddDefaulted_GetRef();
		Captured.Rule = Rule;
		// The text is taken now, so later changes to the rule do not alter it; a null rule gets an
		// empty one.
		Captured.RuleDescription = Rule ? Rule->GetDebugDescription() : FString();
		Captured.SelectedMapDoors = Selected;
	}
}

void URadudDebugInfo::RecordRuleApplied(URadudRoomSelectRule* Rule, const TSet<FString>& Selected)
{
	if (CaptureInfo)
	{
		FRadudDebugRoomSelectRule& Captured = CaptureInfo->CaptureRulesRoom.AddDefaulted_GetRef();
		Captured.Rule = Rule;
		Captured.RuleDescription = Rule ? Rule->GetDebugDescription() : FString();
		Captured.SelectedRooms = Selected;
	}
}

void URadudDebugInfo::RecordRuleApplied(URadudRoomDoorSelectRule* Rule, const TSet<int32>& Selected)
{
	if (CaptureInfo)
	{
		FRadudDebugRoomDoorSelectRule& Captured = CaptureInfo->CaptureRulesRoomDoor.AddDefaulted_GetRef();
		Captured.Rule = Rule;
		Captured.RuleDescription = Rule ? Rule->GetDebugDescription() : FString();
		Captured.SelectedRoomDoors = Selected;
	}
}

void URadudDebugInfo::RecordRuleApplied(URadudLocatorSelectRule* Rule, const TSet<int32>& Selected)
{
	if (CaptureInfo)
	{
		FRadudDebugLocatorSelectRule& Captured = CaptureInfo->CaptureRulesLocator.AddDefaulted_GetRef();
		Captured.Rule = Rule;
		Captured.RuleDescription = Rule ? Rule->GetDebugDescription() : FString();
		Captured.SelectedLocators = Selected;
	}
}

void URadudDebugInfo::RecordSelectedMapDoor(int32 Index)
{
	if (CaptureInfo)
	{
		CaptureInfo->SelectedMapDoor = Index;
	}
}

void URadudDebugInfo::RecordSelectedRoom(const FString& RoomName)
{
	if (CaptureInfo)
	{
		CaptureInfo->SelectedRoom = RoomName;
	}
}

void URadudDebugInfo::RecordSelectedRoomDoor(int32 Index)
{
	if (CaptureInfo)
	{
		CaptureInfo->SelectedRoomDoor = Index;
	}
}

bool URadudDebugInfo::ConsumeRegenerateRequest()
{
	const bool bRequested = bRegenerateRequested;
	bRegenerateRequested = false;
	return bRequested;
}

void URadudDebugInfo::RequestCaptureAt(int32 EventPosition)
{
	// Takes effect in the next generation, where CheckCapture compares it with each step's start.
	// Phase and retry events never make that check, so a position of theirs yields no capture.
	CaptureAtPosition = EventPosition;
	bRegenerateRequested = true;
}

void URadudDebugInfo::Skip(int32 Size)
{
	if (IsReplaying())
	{
		Position += Size;
	}
}

void URadudDebugInfo::AppendByte(uint8 Value)
{
	EventData.Add(Value);
	Position = EventData.Num();
}

void URadudDebugInfo::AppendInt32(int32 Value)
{
	// Stored lowest byte first: 10 becomes 0A 00 00 00. The unsigned copy keeps the shifts well
	// defined for negative values.
	const uint32 Bits = (uint32)Value;
	EventData.Append({(uint8)Bits, (uint8)(Bits >> 8), (uint8)(Bits >> 16), (uint8)(Bits >> 24)});
	Position = EventData.Num();
}

void URadudDebugInfo::AppendName(FName Name)
{
	int32 Index = 0;
	if (const int32* Found = NameToIndex.Find(Name))
	{
		Index = *Found;
	}
	else
	{
		// Indices follow first use: the first name gets 0, the next new one 1, and a repeated name
		// reuses its own. Both maps are filled together so that they stay inverses.
		Index = NameToIndex.Num();
		NameToIndex.Add(Name, Index);
		IndexToName.Add(Index, Name);
	}
	AppendInt32(Index);
}

void URadudDebugInfo::AppendColor(FColor Color)
{
	AppendInt32((int32)Color.DWColor());
}

void URadudDebugInfo::PatchByte(int32 At, uint8 Value)
{
	if (EventData.IsValidIndex(At))
	{
		EventData[At] = Value;
	}
}

// Overwrites four bytes in the order AppendInt32 uses, leaving the length and Position alone. A
// range that does not fit entirely in the stream is ignored.
void URadudDebugInfo::PatchInt32(int32 At, int32 Value)
{
	if (At >= 0 && At + 4 <= EventData.Num())
	{
		const uint32 Bits = (uint32)Value;
		EventData[At] = (uint8)Bits;
		EventData[At + 1] = (uint8)(Bits >> 8);
		EventData[At + 2] = (uint8)(Bits >> 16);
		EventData[At + 3] = (uint8)(Bits >> 24);
	}
}
