// The generator's debug record described in text and exported as rows.
#include "RadudDebugInfo.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

namespace
{
	const FLinearColor RadudPhaseFailureColor(1.0f, 0.3f, 0.1f, 1.0f);

	// Reads values out of the event bytes without copying them. The accessors do no bounds check
	// of their own, so Has must first have accepted the whole event; both members are references,
	// so a reader must not outlive the record it looks at.
	struct FRadudEventReader
	{
		const TArray<uint8>& Data;
		const TMap<int32, FName>& Names;

		bool Has(int32 At, int32 Size) const { return At >= 0 && At + Size <= Data.Num(); }
		// Four bytes, lowest first: 2C 01 00 00 reads as 300. Each byte is widened to unsigned
		// before the shift so that a high top byte does not shift into a signed int's sign bit.
		int32 Int32(int32 At) const { return (int32)((uint32)Data[At] | ((uint32)Data[At + 1] << 8) | ((uint32)Data[At + 2] << 16) | ((uint32)Data[At + 3] << 24)); }
		FColor Color(int32 At) const
		{
			FColor Result;
			Result.B = Data[At];
			Result.G = Data[At + 1];
			Result.R = Data[At + 2];
			Result.A = Data[At + 3];
			return Result;
		}
		FString Name(int32 At) const
		{
			const FName* Found = Names.Find(Int32(At));
			return Found ? Found->ToString() : FString();
		}
	};

	const TCHAR* RadudSuccessText(bool bSuccess) { return bSuccess ? TEXT("SUCCESS!") : TEXT("Failed"); }

	// A room of the map by index, as the window names it: "<none>" for no room there.
	FString RadudRoomNameAt(const ULevelGenMap* Map, int32 RoomIndex)
	{
		if (Map == nullptr || !Map->Rooms.IsValidIndex(RoomIndex) || Map->Rooms[RoomIndex].Room == nullptr)
		{
			return TEXT("<none>");
		}
		return Map->Rooms[RoomIndex].Room->RoomName;
	}

	FString RadudNamesJoined(const TSet<FName>& Names, const TCHAR* Separator)
	{
		TArray<FString> Parts;
		for (const FName& Name : Names)
		{
			Parts.Add(Name.ToString());
		}
		return FString::Join(Parts, Separator);
	}
}

// Zero means success here, unlike the flags tested with == 1 in ReadEvent, where 1 does.
FString URadudDebugInfo::DescribeAddConnectedResult(int32 Result)
{
	switch (Result)
	{
	case 0:
		return TEXT("SUCCESS!");
	case 1:
		return TEXT("Failed on map door selection");
	case 2:
		return TEXT("Failed on room selection");
	case 3:
		return TEXT("Failed on room door selection");
	case 4:
		return TEXT("Failed on overlap test");
	default:
		return TEXT("<unknown>");
	}
}

// Decodes the one event at At for both DescribeEvents and DrawEventTree. At must lie inside
// EventData, since the code byte is read before any check. Size receives the bytes to step over.
// False means the stream ends inside the event, and then EndPosition has not been set; an event
// without text returns true with an empty Label.
bool URadudDebugInfo::ReadEvent(int32 At, FRadudDebugEventLine& Line, int32& Size) const
{
	const FRadudEventReader In{EventData, IndexToName};
	const uint8 Code = EventData[At];
	Line.Position = At;
	Line.Code = Code;
	Line.Label.Reset();
	Line.Color = FColor::White;
	Size = 1;
	switch (Code)
	{
	case RadudDebugEvent::AddRoomExplicit:
	case RadudDebugEvent::AddRoomConnected:
		Size = 6;
		if (!In.Has(At, Size))
		{
			return false;
		}
		// The result byte has opposite senses: 1 is success for an explicit room, while a
		// connected one stores 0 for success and 1 to 4 for the step that failed.
		Line.Label = Code == RadudDebugEvent::AddRoomExplicit ? FString::Printf(TEXT("Add Room Explicit (%s)"), RadudSuccessText(EventData[At + 1] == 1))
																: FString::Printf(TEXT("Add Room Connected (%s)"), *DescribeAddConnectedResult(EventData[At + 1]));
		Line.Color = In.Color(At + 2);
		break;
	case RadudDebugEvent::CloseDoors:
		Line.Label = TEXT("Close Doors");
		break;
	case RadudDebugEvent::FindRooms:
		Line.Label = TEXT("Find Rooms");
		break;
	case RadudDebugEvent::FindMapLocators:
		Line.Label = TEXT("Find Map Locators");
		break;
	case RadudDebugEvent::AssignMapLocators:
		Size = 6;
		if (!In.Has(At, Size))
		{
			return false;
		}
		Line.Label = FString::Printf(TEXT("Assign Map Locators '%s' (Collision method: %d)"), *In.Name(At + 1), (int32)EventData[At + 5]);
		break;
	case RadudDebugEvent::RemoveMapLocators:
		Size = 5;
		if (!In.Has(At, Size))
		{
			return false;
		}
		Line.Label = FString::Printf(TEXT("Remove Map Locators '%s'"), *In.Name(At + 1));
		break;
	case RadudDebugEvent::RetryStart:
	{
		// Code at 0, success flag at 1, end position at 2 to 5, name index at 6 to 9 and colour at
		// 10 to 13; the remaining four bytes are only stepped over.
		Size = 18;
		if (!In.Has(At, Size))
		{
			return false;
		}
		const FString* Note = EventNotes.Find(At);
		Line.Label = FString::Printf(TEXT("Retry point (%s) '%s' %s"), RadudSuccessText(EventData[At + 1] == 1), *In.Name(At + 6), Note ? **Note : TEXT(""));
		Line.Color = In.Color(At + 10);
		Line.EndPosition = In.Int32(At + 2);
		// Returning here keeps the stored end position from being replaced by the event's own end
		// below; a phase start does the same.
		return true;
	}
	case RadudDebugEvent::PhaseStart:
		Size = 9;
		if (!In.Has(At, Size))
		{
			return false;
		}
		Line.Label = FString::Printf(TEXT("Phase %d"), In.Int32(At + 5));
		Line.EndPosition = In.Int32(At + 1);
		return true;
	case RadudDebugEvent::PhaseFailure:
		Size = 2;
		if (!In.Has(At, Size))
		{
			return false;
		}
		Line.Label = EventData[At + 1] == 1 ? TEXT("Blueprint had runtime execution errors!") : TEXT("The generation was in failure mode! (the last try failed and was not handled)");
		Line.Color = RadudPhaseFailureColor.ToFColor(false);
		break;
	default:
		// Try marks, ends and unknown codes have no line; an unknown code is one byte.
		break;
	}
	// Events without a stored end cover only their own bytes: a six-byte event at 40 ends at 46.
	Line.EndPosition = At + Size;
	return true;
}

// Walks the events in stream order, nested ones included, and turns those with text into rows; the
// walk stops at the final map or at a cut-off event and keeps the rows made so far. For a phase
// holding a retry point holding a room, the rows get depths 0, 1 and 2 and tries -1, -1 and 0;
// after one RetryNext the next room there has try 1.
TArray<FRadudDebugEventLine> URadudDebugInfo::DescribeEvents() const
{
	TArray<FRadudDebugEventLine> Lines;
	// One try counter per open retry point, innermost last; a phase starts without any.
	TArray<int32> Tries;
	int32 Depth = 0;
	int32 At = 0;
	while (At < EventData.Num() && EventData[At] != RadudDebugEvent::FinalMap)
	{
		FRadudDebugEventLine Line;
		int32 Size = 1;
		if (!ReadEvent(At, Line, Size))
		{
			break;
		}
		// Taken before the switch changes the counters, so a retry point or phase carries the
		// depth around it, not the depth of its contents.
		Line.Depth = Depth;
		Line.Try = Tries.Num() > 0 ? Tries.Last() : -1;
		switch (Line.Code)
		{
		case RadudDebugEvent::RetryStart:
			Tries.Add(0);
			++Depth;
			break;
		case RadudDebugEvent::RetryNext:
			if (Tries.Num() > 0)
			{
				++Tries.Last();
			}
			break;
		case RadudDebugEvent::RetryEnd:
		case RadudDebugEvent::PhaseEnd:
			// Both ends close one level of depth, but only a retry point has a counter to drop.
			// The clamp keeps an unmatched end from making the depth negative.
			if (Line.Code == RadudDebugEvent::RetryEnd && Tries.Num() > 0)
			{
				Tries.Pop();
			}
			Depth = FMath::Max(Depth - 1, 0);
			break;
		case RadudDebugEvent::PhaseStart:
			// Overrides the try taken above: counters left from unfinished retry points do not
			// carry into a new phase.
			Line.Try = -1;
			Tries.Reset();
			++Depth;
			break;
		default:
			break;
		}
		if (!Line.Label.IsEmpty())
		{
			// An end never patched (the step did not finish) is the event's own end.
			if (Line.EndPosition == 0)
			{
				Line.EndPosition = At + Size;
			}
			Lines.Add(Line);
		}
		At += Size;
	}
	return Lines;
}

TArray<FString> URadudDebugInfo::DescribeTopTries() const
{
	TArray<FString> Lines;
	for (const FRadudDebugTry& Try : TopTries)
	{
		const FName LastName = Try.DebugNames.Num() > 0 ? Try.DebugNames.Last() : FName();
		Lines.Add(FString::Printf(TEXT("   Try #%d, room count: %d, last debug name: '%s', last add connected result: %s%s"), Try.TryIndex + 1, Try.RoomCount,
			*LastName.ToString(), *DescribeAddConnectedResult(Try.LastAddConnectedResult), Try.bSuccess ? TEXT(" -- SUCCESS!") : TEXT("")));
		TArray<FString> Names;
		for (const FName& Name : Try.DebugNames)
		{
			Names.Add(Name.ToString());
		}
		Lines.Add(FString::Printf(TEXT("    \\-| %s"), *FString::Join(Names, TEXT(" / "))));
	}
	return Lines;
}

// Replaces the file of an earlier export. False means there is no room catalogue or the file could
// not be written.
bool URadudDebugInfo::ExportRoomInfosCsv(bool bIncludeHeader) const
{
	if (AllRoomInfos == nullptr)
	{
		return false;
	}
	// Spreadsheets read every field quoted, a quote inside doubled, so a room name may hold
	// commas, quotes and line breaks. UTF-8 without a byte-order mark and "\n" line ends on
	// every platform: a catalogue of plain names gives the same bytes everywhere.
	FString Csv;
	auto AddRow = [&Csv](std::initializer_list<FString> Fields) {
		bool bFirst = true;
		for (const FString& Field : Fields)
		{
			Csv += bFirst ? TEXT("\"") : TEXT(",\"");
			Csv += Field.Replace(TEXT("\""), TEXT("\"\""), ESearchCase::CaseSensitive);
			Csv += TEXT("\"");
			bFirst = false;
		}
		Csv += TEXT("\n");
	};
	if (bIncludeHeader)
	{
		AddRow({TEXT("Name"), TEXT("Theme"), TEXT("Type"), TEXT("StreamName")});
	}
	for (const ULevelGenRoomInfo* Room : AllRoomInfos->Infos)
	{
		// Null entries give no row here, though DescribeRoomInfos lists them with empty fields, so
		// the two can differ in length.
		if (Room == nullptr)
		{
			continue;
		}
		const ULevelGenRoomAttributes* Attributes = Room->Attributes;
		// A room without attributes still fills all four columns, with theme and type empty, so
		// the columns stay aligned.
		AddRow({Room->RoomName, Attributes ? Attributes->RoomTheme.ToString() : FString(), Attributes ? Attributes->RoomType.ToString() : FString(),
			Room->StreamInfo.StreamName});
	}
	return FFileHelper::SaveStringToFile(Csv, *(FPaths::ProjectSavedDir() / TEXT("AllGenerationRooms.csv")), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
}

// DoorIndex counts in OpenDoors; one outside it, such as -1, or a null map gives the bare number,
// so a caller needs no check.
FString URadudDebugInfo::DescribeMapDoor(const ULevelGenMap* Map, int32 DoorIndex)
{
	if (Map == nullptr || !Map->OpenDoors.IsValidIndex(DoorIndex))
	{
		return FString::Printf(TEXT("%d"), DoorIndex);
	}
	const FLevelGenMapDoorInstance& Door = Map->OpenDoors[DoorIndex];
	return FString::Printf(TEXT("%d Type: %s, Room: [%d] %s"), DoorIndex, Door.Door ? *Door.Door->DoorType.ToString() : TEXT(""), Door.RoomIndex,
		*RadudRoomNameAt(Map, Door.RoomIndex));
}

FString URadudDebugInfo::DescribeLocator(const ULevelGenMap* Map, int32 LocatorIndex)
{
	if (Map == nullptr || !Map->Locators.IsValidIndex(LocatorIndex))
	{
		return FString::Printf(TEXT("%d"), LocatorIndex);
	}
	const FLevelGenMapLocatorInstance& Locator = Map->Locators[LocatorIndex];
	const FString Assigned = Locator.SelectedActorClass.IsNull() ? FString(TEXT("<not assigned>")) : Locator.SelectedActorClass.GetAssetName();
	return FString::Printf(TEXT("%d Type: %s, Room: [%d] %s, Ref room: [%d] %s, Assigned: %s"), LocatorIndex,
		Locator.Locator ? *Locator.Locator->LocatorType.ToString() : TEXT(""), Locator.RoomIndex, *RadudRoomNameAt(Map, Locator.RoomIndex),
		Locator.ReferredRoomIndex, *RadudRoomNameAt(Map, Locator.ReferredRoomIndex), *Assigned);
}

FString URadudDebugInfo::DescribeMapCounts(const ULevelGenMap* Map)
{
	return FString::Printf(TEXT("Map, %d rooms, %d used doors, %d closed (dead-end) doors, %d open (unassigned) doors"), Map->Rooms.Num(), Map->UsedDoors.Num(),
		Map->ClosedDoors.Num(), Map->OpenDoors.Num());
}

// Room 3 named Hall with tags a and b, when it is also DebugPlayerRoom, reads "## [3] Hall (tags:
// a, b) ## CURRENT".
FString URadudDebugInfo::DescribeRoomTreeLabel(const ULevelGenMap* Map, int32 RoomIndex) const
{
	FString Label = FString::Printf(TEXT("[%d] %s"), RoomIndex, *RadudRoomNameAt(Map, RoomIndex));
	if (Map && Map->Rooms.IsValidIndex(RoomIndex) && Map->Rooms[RoomIndex].GenerationTags.Num() > 0)
	{
		Label += TEXT(" (tags: ") + RadudNamesJoined(Map->Rooms[RoomIndex].GenerationTags, TEXT(", ")) + TEXT(")");
	}
	if (RoomIndex == DebugPlayerRoom)
	{
		Label = TEXT("## ") + Label + TEXT(" ## CURRENT");
	}
	return Label;
}

TArray<FString> URadudDebugInfo::FilterLocators(const ULevelGenMap* Map, const FString& Filter)
{
	TArray<FString> Lines;
	for (int32 Index = 0; Map && Index < Map->Locators.Num(); ++Index)
	{
		FString Line = DescribeLocator(Map, Index);
		// The filter is matched against the whole described line, so "12" finds locator 12 as well
		// as any locator in room 12. An empty filter keeps all lines.
		if (Filter.IsEmpty() || Line.Contains(Filter, ESearchCase::IgnoreCase))
		{
			Lines.Add(MoveTemp(Line));
		}
	}
	return Lines;
}

TArray<FString> URadudDebugInfo::DescribeRoomInfos() const
{
	TArray<FString> Lines;
	if (AllRoomInfos == nullptr)
	{
		return Lines;
	}
	Lines.Add(FString::Printf(TEXT("Global room count (all): %d"), AllRoomInfos->Infos.Num()));
	for (const ULevelGenRoomInfo* Room : AllRoomInfos->Infos)
	{
		const ULevelGenRoomAttributes* Attributes = Room ? Room->Attributes : nullptr;
		Lines.Add(FString::Printf(TEXT("    %s (theme: %s, type: %s)"), Room ? *Room->RoomName : TEXT(""), Attributes ? *Attributes->RoomTheme.ToString() : TEXT(""),
			Attributes ? *Attributes->RoomType.ToString() : TEXT("")));
	}
	return Lines;
}

FRadudRoomLoadingStatus URadudDebugInfo::ReadRoomLoadingStatus(const ALevelGenRoomStreamingActor* Room)
{
	FRadudRoomLoadingStatus Status;
	if (Room == nullptr)
	{
		return Status;
	}
	Status.bHasStreamingActor = true;
	Status.bLoading = Room->IsLoading();
	Status.bLoaded = Room->IsResident();
	Status.bShowingOrShown = Room->IsShowing() || Room->IsShown();
	Status.LevelLoadPercentages = Room->GetLevelLoadPercentages();
	Status.ActiveCount = Room->GetActiveCount();
	Status.VisibleCount = Room->GetVisibleCount();
	return Status;
}

// The states are tested in order: no actor, loading, not loaded, loaded. An actor that is neither
// loading nor loaded gives an empty string, which DrawMap takes as nothing to draw.
FString URadudDebugInfo::DescribeRoomLoadingStatus(const FRadudRoomLoadingStatus& Status)
{
	if (!Status.bHasStreamingActor)
	{
		return TEXT("   ???   \n");
	}
	if (Status.bLoading)
	{
		// Levels not loading (negative) add nothing; a finished one counts as done.
		float Sum = 0.f;
		int32 Done = 0;
		for (const float Percent : Status.LevelLoadPercentages)
		{
			// Levels at -1, 50 and 100 percent sum to 150 over three levels, giving "50.00%" and
			// "(1/3)"; a level not loading still counts in the divisor.
			Sum += Percent >= 0.f && Percent <= 100.f ? Percent : 0.f;
			Done += Percent >= 100.f ? 1 : 0;
		}
		const int32 Levels = Status.LevelLoadPercentages.Num();
		return FString::Printf(TEXT("%0.2f%%\n(%d/%d)\n"), Levels > 0 ? Sum / Levels : 0.f, Done, Levels);
	}
	if (!Status.bLoaded)
	{
		return FString();
	}
	FString Text = FString::Printf(TEXT("ac: %d\n"), Status.ActiveCount);
	if (Status.bShowingOrShown)
	{
		Text += FString::Printf(TEXT("vc: %d\n"), Status.VisibleCount);
	}
	return Text;
}

FString URadudDebugInfo::DescribeRuleResults(const FString& RuleDescription, int32 ResultCount)
{
	return FString::Printf(TEXT("%s (%d results)"), *RuleDescription, ResultCount);
}
