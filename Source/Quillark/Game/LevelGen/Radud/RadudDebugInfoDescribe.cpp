#include "RadudDebugInfo.h"

#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

namespace
{
	const FLinearColor RadudPhaseFailureColor(1.0f, 0.3f, 0.1f, 1.0f);

	struct FRadudEventReader
	{
		const TArray<uint8>& Data;
		const TMap<int32, FName>& Names;

		bool Has(int32 At, int32 Size) const { return At >= 0 && At + Size <= Data.Num(); }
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
}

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

TArray<FRadudDebugEventLine> URadudDebugInfo::DescribeEvents() const
{
	TArray<FRadudDebugEventLine> Lines;
	const FRadudEventReader In{EventData, IndexToName};
	// One try counter per open retry point, innermost last; a phase starts without any.
	TArray<int32> Tries;
	int32 Depth = 0;
	int32 At = 0;
	while (In.Has(At, 1))
	{
		const uint8 Code = EventData[At];
		FRadudDebugEventLine Line;
		Line.Position = At;
		Line.Code = Code;
		Line.Depth = Depth;
		Line.Try = Tries.Num() > 0 ? Tries.Last() : -1;
		int32 Size = 1;
		bool bShown = true;
		switch (Code)
		{
		case RadudDebugEvent::AddRoomExplicit:
		case RadudDebugEvent::AddRoomConnected:
			Size = 6;
			if (!In.Has(At, Size))
			{
				return Lines;
			}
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
				return Lines;
			}
			Line.Label = FString::Printf(TEXT("Assign Map Locators '%s' (Collision method: %d)"), *In.Name(At + 1), (int32)EventData[At + 5]);
			break;
		case RadudDebugEvent::RemoveMapLocators:
			Size = 5;
			if (!In.Has(At, Size))
			{
				return Lines;
			}
			Line.Label = FString::Printf(TEXT("Remove Map Locators '%s'"), *In.Name(At + 1));
			break;
		case RadudDebugEvent::RetryStart:
		{
			Size = 18;
			if (!In.Has(At, Size))
			{
				return Lines;
			}
			const FString* Note = EventNotes.Find(At);
			Line.Label = FString::Printf(TEXT("Retry point (%s) '%s' %s"), RadudSuccessText(EventData[At + 1] == 1), *In.Name(At + 6), Note ? **Note : TEXT(""));
			Line.Color = In.Color(At + 10);
			Line.EndPosition = In.Int32(At + 2);
			Tries.Add(0);
			++Depth;
			break;
		}
		case RadudDebugEvent::RetryNext:
			bShown = false;
			if (Tries.Num() > 0)
			{
				++Tries.Last();
			}
			break;
		case RadudDebugEvent::RetryEnd:
		case RadudDebugEvent::PhaseEnd:
			bShown = false;
			if (Code == RadudDebugEvent::RetryEnd && Tries.Num() > 0)
			{
				Tries.Pop();
			}
			Depth = FMath::Max(Depth - 1, 0);
			break;
		case RadudDebugEvent::PhaseStart:
			Size = 9;
			if (!In.Has(At, Size))
			{
				return Lines;
			}
			Line.Label = FString::Printf(TEXT("Phase %d"), In.Int32(At + 5));
			Line.EndPosition = In.Int32(At + 1);
			Line.Try = -1;
			Tries.Reset();
			++Depth;
			break;
		case RadudDebugEvent::PhaseFailure:
			Size = 2;
			if (!In.Has(At, Size))
			{
				return Lines;
			}
			Line.Label = EventData[At + 1] == 1 ? TEXT("Blueprint had runtime execution errors!") : TEXT("The generation was in failure mode! (the last try failed and was not handled)");
			Line.Color = RadudPhaseFailureColor.ToFColor(false);
			break;
		case RadudDebugEvent::FinalMap:
			return Lines;
		default:
			// An unknown code is stepped over a byte at a time.
			bShown = false;
			break;
		}
		if (bShown)
		{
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

bool URadudDebugInfo::ExportRoomInfosCsv(bool bIncludeHeader) const
{
	if (AllRoomInfos == nullptr)
	{
		return false;
	}
	TArray<FString> Lines;
	if (bIncludeHeader)
	{
		Lines.Add(TEXT("\"Name\",\"Theme\",\"Type\",\"StreamName\""));
	}
	for (const ULevelGenRoomInfo* Room : AllRoomInfos->Infos)
	{
		if (Room == nullptr)
		{
			continue;
		}
		const ULevelGenRoomAttributes* Attributes = Room->Attributes;
		Lines.Add(FString::Printf(TEXT("\"%s\",\"%s\",\"%s\",\"%s\""), *Room->RoomName, Attributes ? *Attributes->RoomTheme.ToString() : TEXT(""),
			Attributes ? *Attributes->RoomType.ToString() : TEXT(""), *Room->StreamInfo.StreamName));
	}
	return FFileHelper::SaveStringArrayToFile(Lines, *(FPaths::ProjectSavedDir() / TEXT("AllGenerationRooms.csv")), FFileHelper::EEncodingOptions::ForceAnsi);
}
