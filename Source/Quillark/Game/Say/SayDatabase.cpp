/*
 * Parses the dialogue JSON into two process-wide tables and answers lookups on them by name. Both
 * load paths clear the tables first and then run Fill, which turns each sequence object into a
 * record and flattens that record's lines into ready-to-queue entries. The lookups load nothing
 * themselves, so they find nothing until a load has run.
 */
#include "Game/Say/SayDatabase.h"

#include "AkAudioEvent.h"
#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Say/SayTypes.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Enum.h"
#include "ZRNJsonUtil.h"

namespace
{
// Records are shared, so a holder keeps its record alive across a reload. Lines are held by value
// and go with the table.
struct FSayTables
{
	TMap<FName, TSharedPtr<const FSayJsonSequence>> Sequences;
	TMap<FName, FSayEntry> Lines;
	bool bLoaded = false;
};

FSayTables& Tables()
{
	// Built on the first call, so no other static object can reach the tables before they exist.
	static FSayTables Data;
	return Data;
}

template <typename EnumType>
uint8 ReadEnumerator(const FJsonObject& Object, const FString& Key, EnumType Default)
{
	FString Name;
	if (!FZRNJsonUtil::ReadString(Object, Key, Name) || Name.IsEmpty())
	{
		return uint8(Default);
	}
	const int64 Value = StaticEnum<EnumType>()->GetValueByNameString(Name);
	// An unknown name yields -1, which a bare cast would turn into 255; the range check sends it
	// to the default instead.
	return Value >= 0 && Value <= 255 ? uint8(Value) : uint8(Default);
}

float NonNegativeSeconds(float Seconds)
{
	// NaN fails both comparisons and so becomes 0 too, as does anything from a million seconds up.
	return Seconds > 0.f && Seconds < 1.0e6f ? Seconds : 0.f;
}

void ReadLines(const FJsonObject& Object, FSayJsonSequence& Record)
{
	const TArray<TSharedPtr<FJsonValue>>* Lines = nullptr;
	if (!Object.TryGetArrayField(TEXT("Lines"), Lines) || Lines == nullptr)
	{
		return;
	}
	float Time = 0.f;
	for (const TSharedPtr<FJsonValue>& Value : *Lines)
	{
		const TSharedPtr<FJsonObject>* LineObject = nullptr;
		if (!Value.IsValid() || !Value->TryGetObject(LineObject) || LineObject == nullptr || !LineObject->IsValid())
		{
			continue;
		}
		FString Text;
		FString Speaker;
		float Duration = 0.f;
		FZRNJsonUtil::ReadString(**LineObject, TEXT("Text"), Text);
		FZRNJsonUtil::ReadString(**LineObject, TEXT("Speaker"), Speaker);
		FZRNJsonUtil::ReadFloat(**LineObject, TEXT("Duration"), Duration);

		FSayJsonLine& Line = Record.Lines.AddDefaulted_GetRef();
		Line.StartTime = Time;
		Line.EndTime = Time + NonNegativeSeconds(Duration);
		Line.Text = FText::FromString(Text);
		Line.LocSpeaker = Speaker;
		Line.RawSpeaker = Speaker;
		Time = Line.EndTime;
	}
}

TSharedPtr<FSayJsonSequence> ReadSequence(FName Name, const FJsonObject& Object)
{
	TSharedPtr<FSayJsonSequence> Record = MakeShared<FSayJsonSequence>();
	Record->Name = Name;
	FZRNJsonUtil::ReadName(Object, TEXT("ActorName"), Record->ActorName);
	FZRNJsonUtil::ReadName(Object, TEXT("LocalizationName"), Record->LocalizationName);
	FZRNJsonUtil::ReadUObject(Object, TEXT("PlayAudioEvent"), Record->PlayAudioEvent);
	FZRNJsonUtil::ReadUObject(Object, TEXT("StopAudioEvent"), Record->StopAudioEvent);
	FZRNJsonUtil::ReadFloat(Object, TEXT("Radius"), Record->Radius);
	FZRNJsonUtil::ReadInteger(Object, TEXT("Channel"), Record->Channel);
	Record->FacialAnimationMode = ReadEnumerator(Object, TEXT("FacialAnimationMode"), ESayFacialAnimationMode::Procedural);
	FZRNJsonUtil::ReadFloat(Object, TEXT("StartDelay"), Record->StartDelay);
	FZRNJsonUtil::ReadInteger(Object, TEXT("Priority"), Record->Priority);
	Record->MultiplayerMode = ReadEnumerator(Object, TEXT("MultiplayerMode"), ESaySequenceMultiplayerMode::All);
	ReadLines(Object, *Record);

	// Sound events stay loaded for the life of the process.
	for (UAkAudioEvent* Event : {Record->PlayAudioEvent, Record->StopAudioEvent})
	{
		if (Event != nullptr)
		{
			// The records sit in shared pointers, which the garbage collector does not follow;
			// unrooted, an event could be collected under them.
			Event->AddToRoot();
		}
	}
	return Record;
}

// Copies the sequence-wide values into each line so that it can be queued alone. The sound events
// stay with the record.
void AddLines(const FSayJsonSequence& Record, FSayTables& Data)
{
	for (int32 Index = 0; Index < Record.Lines.Num(); ++Index)
	{
		const FSayJsonLine& Line = Record.Lines[Index];
		FSayEntry Entry;
		Entry.Text = Line.Text;
		Entry.LocSpeaker = Line.LocSpeaker;
		Entry.RawSpeaker = Line.RawSpeaker;
		Entry.Duration = Line.EndTime - Line.StartTime;
		Entry.SequenceName = Record.Name;
		Entry.LineIndex = Index;
		Entry.ActorName = Record.ActorName;
		Entry.Channel = Record.Channel;
		Entry.Radius = Record.Radius;
		Entry.FacialAnimationMode = ESayFacialAnimationMode(Record.FacialAnimationMode);
		Data.Lines.Add(FSayDatabase::MakeLineName(Record.Name, Index), Entry);
	}
}

void Fill(const TSharedPtr<FJsonObject>& Root)
{
	FSayTables& Data = Tables();
	const TSharedPtr<FJsonObject>* Sequences = nullptr;
	if (!Root.IsValid() || !Root->TryGetObjectField(TEXT("sequences"), Sequences) || Sequences == nullptr || !Sequences->IsValid())
	{
		return;
	}
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : (*Sequences)->Values)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Member.Value.IsValid() || !Member.Value->TryGetObject(Object) || Object == nullptr || !Object->IsValid())
		{
			continue;
		}
		const FName Name(*Member.Key);
		TSharedPtr<FSayJsonSequence> Record = ReadSequence(Name, **Object);
		AddLines(*Record, Data);
		Data.Sequences.Add(Name, Record);
	}
}

void Empty()
{
	FSayTables& Data = Tables();
	Data.Sequences.Empty();
	Data.Lines.Empty();
	// Set before anything is parsed, so a failed load also counts as loaded and only bForce tries
	// again. After LoadFromString, an unforced Load keeps the text's tables.
	Data.bLoaded = true;
}
}

void FSayDatabase::Load(bool bForce)
{
	if (Tables().bLoaded && !bForce)
	{
		return;
	}
	Empty();
	Fill(UCorvainHelperLibrary::LoadJsonFile(TEXT("Say.json")));
}

bool FSayDatabase::LoadFromString(const FString& Json)
{
	// Runs ahead of the parse: text that fails leaves empty tables, not the previous ones. Text
	// that parses but has no "sequences" object still returns true.
	Empty();
	TSharedPtr<FJsonObject> Root;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Root) || !Root.IsValid())
	{
		return false;
	}
	Fill(Root);
	return true;
}

// FName ignores case, so "arena_intro" finds "Arena_Intro".
TSharedPtr<const FSayJsonSequence> FSayDatabase::FindSequence(FName SequenceName)
{
	if (SequenceName.IsNone())
	{
		return nullptr;
	}
	const TSharedPtr<const FSayJsonSequence>* Record = Tables().Sequences.Find(SequenceName);
	return Record != nullptr ? *Record : nullptr;
}

// The pointer leads into the table and dies with the next load; copy the entry to keep it.
const FSayEntry* FSayDatabase::FindLine(FName LineName)
{
	return Tables().Lines.Find(LineName);
}

FName FSayDatabase::MakeLineName(FName SequenceName, int32 LineIndex)
{
	// Three digits is a minimum width: index 7 gives "Entry007", index 1000 gives "Entry1000".
	return FName(*FString::Printf(TEXT("%s.Entry%.3d"), *SequenceName.ToString(), LineIndex));
}

int32 FSayDatabase::NumSequences()
{
	return Tables().Sequences.Num();
}
