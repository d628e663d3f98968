#include "CoreMinimal.h"
#include "GameInstanceTestFixture.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectProperty.h"
#include "UObject/UnrealType.h"

namespace
{
// The property name of an ini key: without its array operator ("+Key", "-Key", ".Key", "!Key")
// and its static-array index ("Key[2]").
FString PropertyNameOfKey(const FString& Key)
{
	FString Name = Key;
	if (!Name.IsEmpty() && (Name[0] == TEXT('+') || Name[0] == TEXT('-') || Name[0] == TEXT('.') || Name[0] == TEXT('!')))
	{
		Name.RightChopInline(1);
	}
	int32 Bracket = INDEX_NONE;
	if (Name.FindChar(TEXT('['), Bracket))
	{
		Name.LeftInline(Bracket);
	}
	return Name;
}

// Empty when the value reads into the property (and a soft reference names a loadable asset);
// else why not.
FString CheckValue(const FProperty* Property, const FString& Value, UObject* Owner)
{
	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	const FProperty* Element = Array != nullptr ? Array->Inner : Property;
	TArray<uint8> Scratch;
	Scratch.AddZeroed(Element->GetSize() + 16);
	void* Temp = Scratch.GetData() + (16 - (int32)((UPTRINT)Scratch.GetData() % 16)) % 16;
	Element->InitializeValue(Temp);
	FString Failure;
	if (!Element->ImportText(*Value, Temp, PPF_None, Owner))
	{
		Failure = TEXT("does not read as the property's type");
	}
	else if (CastField<FSoftObjectProperty>(Element) != nullptr)
	{
		const FSoftObjectPtr& Reference = *static_cast<const FSoftObjectPtr*>(Temp);
		if (!Reference.IsNull() && Reference.LoadSynchronous() == nullptr)
		{
			Failure = TEXT("names no asset");
		}
	}
	Element->DestroyValue(Temp);
	return Failure;
}

// "[Section] Key: why" for each key of the game's own classes' sections that the class would not
// read from its config, or would read as nothing.
TArray<FString> UnreadSettings(const FString& Filename)
{
	TArray<FString> Problems;
	TArray<FString> SectionNames;
	GConfig->GetSectionNames(Filename, SectionNames);
	for (const FString& SectionName : SectionNames)
	{
		if (!SectionName.StartsWith(TEXT("/Script/Quillark."), ESearchCase::CaseSensitive)
			&& !SectionName.StartsWith(TEXT("/Script/Nimbrel."), ESearchCase::CaseSensitive))
		{
			continue;
		}
		UClass* Class = FindObject<UClass>(nullptr, *SectionName);
		if (Class == nullptr)
		{
			Problems.Add(FString::Printf(TEXT("[%s] names no class"), *SectionName));
			continue;
		}
		// A class without config properties reads its section by hand.
		if (!Class->HasAnyClassFlags(CLASS_Config))
		{
			continue;
		}
		const FConfigSection* Section = GConfig->Find(Filename)->FindSection(SectionName);
		for (const FConfigSection::FEntry& Entry : Section->GetEntries())
		{
			const FProperty* Property = Class->FindPropertyByName(FName(*PropertyNameOfKey(Entry.Key)));
			FString Failure;
			if (Property == nullptr)
			{
				Failure = TEXT("is no property of the class");
			}
			else if (!Property->HasAnyPropertyFlags(CPF_Config))
			{
				Failure = TEXT("is not a config property, so the class never reads it");
			}
			else
			{
				Failure = CheckValue(Property, Entry.Value, Class->GetDefaultObject());
			}
			if (!Failure.IsEmpty())
			{
				Problems.Add(FString::Printf(TEXT("[%s] %s=%s %s"), *SectionName, *Entry.Key, *Entry.Value, *Failure));
			}
		}
	}
	return Problems;
}
}

// A setting of the game's own classes in the project's config that names a property the class
// does not read from its config is silently dropped (a sub-manager class left at its native
// default, say); one whose value names no class or asset leaves the property as it was.
TEST_F(FGameInstanceTest, EverySettingOfTheGamesClassesIsReadAndNamesWhatExists)
{
	for (const FString* Filename : {&GEngineIni, &GGameIni, &GInputIni})
	{
		ASSERT_NE(GConfig->Find(*Filename), nullptr) << TCHAR_TO_UTF8(**Filename);
		const TArray<FString> Problems = UnreadSettings(*Filename);
		EXPECT_TRUE(Problems.IsEmpty()) << TCHAR_TO_UTF8(**Filename) << ":\n" << TCHAR_TO_UTF8(*FString::Join(Problems, TEXT("\n")));
	}
}
