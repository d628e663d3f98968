#include "GameplayTagsManager.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <mutex>

namespace GameplayTagsManagerPrivate
{
	const TCHAR* const SettingsSection = TEXT("/Script/GameplayTags.GameplayTagsSettings");
	const TCHAR* const TagListKey = TEXT("GameplayTagList");
	const TCHAR* const InvalidTagCharacters = TEXT("\"',()[]{}=;");

	UGameplayTagsManager* Singleton = nullptr;

	// Whether a request of TagName is the first to find it missing from the table of Generation:
	// a missing tag is logged once, not at every request, since a tag checked every frame would
	// fill the log. A changed table reports its missing names again. Requests may come from
	// worker threads.
	bool IsFirstMissingRequest(FName TagName, uint32 Generation)
	{
		static std::mutex Mutex;
		static TSet<FName> Reported;
		static uint32 ReportedGeneration = 0;
		std::lock_guard<std::mutex> Lock(Mutex);
		if (ReportedGeneration != Generation)
		{
			Reported.Empty();
			ReportedGeneration = Generation;
		}
		if (Reported.Contains(TagName))
		{
			return false;
		}
		Reported.Add(TagName);
		return true;
	}

	// The value of Tag= in "(Tag="A.B",DevComment="...")"; empty (with Error set) when the line does not parse.
	FString ParseTagEntry(const FString& Entry, FString& Error)
	{
		const FString Line = Entry.TrimStartAndEnd();
		if (!Line.StartsWith(TEXT("(")) || !Line.EndsWith(TEXT(")")))
		{
			Error = TEXT("expected (Tag=\"...\")");
			return FString();
		}
		const FString Body = Line.Mid(1, Line.Len() - 2);
		const int32 KeyAt = Body.Find(TEXT("Tag="));
		if (KeyAt != 0 && (KeyAt == INDEX_NONE || Body.Mid(KeyAt - 1, 1) != TEXT(",")))
		{
			Error = TEXT("no Tag= field");
			return FString();
		}
		FString Rest = Body.Mid(KeyAt + 4);
		if (Rest.StartsWith(TEXT("\"")))
		{
			const int32 Close = Rest.Find(TEXT("\""), ESearchCase::CaseSensitive, ESearchDir::FromStart, 1);
			if (Close == INDEX_NONE)
			{
				Error = TEXT("unterminated quote");
				return FString();
			}
			return Rest.Mid(1, Close - 1);
		}
		const int32 Comma = Rest.Find(TEXT(","));
		return Comma == INDEX_NONE ? Rest : Rest.Left(Comma);
	}
}

uint32 UGameplayTagsManager::TableGeneration = 0;

UGameplayTagsManager& UGameplayTagsManager::Get()
{
	using namespace GameplayTagsManagerPrivate;
	if (Singleton == nullptr)
	{
		Singleton = NewObject<UGameplayTagsManager>(GetTransientPackage(), UGameplayTagsManager::StaticClass(), TEXT("GameplayTagsManager"));
		Singleton->AddToRoot();
		Singleton->ConstructGameplayTagTree();
	}
	return *Singleton;
}

FGameplayTag UGameplayTagsManager::RequestGameplayTag(FName TagName, bool ErrorIfNotFound) const
{
	if (const FGameplayTagContainer* Single = TagTable.Find(TagName))
	{
		return Single->GameplayTags[0];
	}
	if (ErrorIfNotFound && GameplayTagsManagerPrivate::IsFirstMissingRequest(TagName, TableGeneration))
	{
		UE_LOG(LogGameplayTags, Error, TEXT("Requested gameplay tag %s was not found: it is not in the tag table"), *TagName.ToString());
	}
	return FGameplayTag();
}

bool UGameplayTagsManager::IsValidGameplayTagString(const FString& TagString, FString* OutError)
{
	FString Error;
	if (TagString.IsEmpty())
	{
		Error = TEXT("the name is empty");
	}
	else if (TagString.StartsWith(TEXT(".")) || TagString.EndsWith(TEXT(".")))
	{
		Error = TEXT("the name starts or ends with a dot");
	}
	else if (TagString.Contains(TEXT("..")))
	{
		Error = TEXT("the name has an empty segment");
	}
	else
	{
		for (int32 Index = 0; Index < TagString.Len(); ++Index)
		{
			const TCHAR Char = TagString[Index];
			if (FChar::IsWhitespace(Char) || (unsigned char)Char < 0x20 || FCString::Strchr(GameplayTagsManagerPrivate::InvalidTagCharacters, Char) != nullptr)
			{
				Error = FString::Printf(TEXT("the name holds the character '%c'"), Char);
				break;
			}
		}
	}
	if (OutError != nullptr)
	{
		*OutError = Error;
	}
	return Error.IsEmpty();
}

const FGameplayTagContainer* UGameplayTagsManager::GetSingleTagContainer(const FGameplayTag& Tag) const
{
	return Tag.IsValid() ? TagTable.Find(Tag.GetTagName()) : nullptr;
}

FGameplayTagContainer UGameplayTagsManager::RequestGameplayTagParents(const FGameplayTag& Tag) const
{
	const FGameplayTagContainer* Single = GetSingleTagContainer(Tag);
	return Single != nullptr ? Single->GetGameplayTagParents() : FGameplayTagContainer();
}

FGameplayTag UGameplayTagsManager::RequestGameplayTagDirectParent(const FGameplayTag& Tag) const
{
	const FString Name = Tag.ToString();
	const int32 Dot = Name.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (!Tag.IsValid() || Dot == INDEX_NONE)
	{
		return FGameplayTag();
	}
	return RequestGameplayTag(FName(Name.Left(Dot)), false);
}

void UGameplayTagsManager::RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool OnlyIncludeDictionaryTags) const
{
	for (const TPair<FName, FGameplayTagContainer>& Row : TagTable)
	{
		if (!OnlyIncludeDictionaryTags || DictionaryTags.Contains(Row.Key))
		{
			TagContainer.AddTag(Row.Value.GameplayTags[0]);
		}
	}
}

void UGameplayTagsManager::ConstructGameplayTagTree()
{
	using namespace GameplayTagsManagerPrivate;
	DestroyGameplayTagTree();
	FString Filename;
	TArray<FString> Entries;
	if (GConfig != nullptr && FConfigCacheIni::LoadGlobalIniFile(Filename, TEXT("GameplayTags")))
	{
		GConfig->GetArray(SettingsSection, TagListKey, Entries, Filename);
	}
	const FString Source = FPaths::Combine(FPaths::ProjectConfigDir(), FString(TEXT("DefaultGameplayTags.ini")));
	AddTagTableEntries(Entries, Source);
	LogGameplayTagTable(Source);
}

int32 UGameplayTagsManager::AddTagTableEntries(const TArray<FString>& Entries, const FString& Source)
{
	int32 Added = 0;
	for (const FString& Entry : Entries)
	{
		FString Error;
		const FString TagString = GameplayTagsManagerPrivate::ParseTagEntry(Entry, Error);
		if (Error.IsEmpty())
		{
			IsValidGameplayTagString(TagString, &Error);
		}
		if (!Error.IsEmpty())
		{
			UE_LOG(LogGameplayTags, Error, TEXT("%s: gameplay tag line %s skipped: %s"), *Source, *Entry, *Error);
			continue;
		}
		AddTagWithParents(TagString);
		DictionaryTags.Add(FName(TagString));
		++Added;
	}
	++TableGeneration;
	return Added;
}

void UGameplayTagsManager::DestroyGameplayTagTree()
{
	TagTable.Empty();
	DictionaryTags.Empty();
	++TableGeneration;
}

void UGameplayTagsManager::LogGameplayTagTable(const FString& Source) const
{
	for (const TPair<FName, FGameplayTagContainer>& Row : TagTable)
	{
		UE_LOG(LogGameplayTags, Verbose, TEXT("Gameplay tag %s"), *Row.Key.ToString());
	}
	UE_LOG(LogGameplayTags, Verbose, TEXT("Gameplay tag table: %d tags from %s"), TagTable.Num(), *Source);
}

void UGameplayTagsManager::AddTagWithParents(const FString& TagString)
{
	// Parents first, so each row can copy its parent's list and add the parent itself.
	FGameplayTagContainer Parents;
	int32 Dot = TagString.Find(TEXT("."), ESearchCase::CaseSensitive);
	while (Dot != INDEX_NONE)
	{
		const FName ParentName(TagString.Left(Dot));
		if (!TagTable.Contains(ParentName))
		{
			FGameplayTagContainer Row;
			Row.GameplayTags.Add(FGameplayTag(ParentName));
			Row.ParentTags = Parents.GameplayTags;
			TagTable.Add(ParentName, Row);
		}
		Parents.GameplayTags.Add(TagTable[ParentName].GameplayTags[0]);
		Dot = TagString.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, Dot + 1);
	}
	const FName TagName(TagString);
	if (!TagTable.Contains(TagName))
	{
		FGameplayTagContainer Row;
		Row.GameplayTags.Add(FGameplayTag(TagName));
		Row.ParentTags = Parents.GameplayTags;
		TagTable.Add(TagName, Row);
	}
}

void FCachedGameplayTag::Refresh() const
{
	// Asked first: the first request builds the table, which moves the generation on.
	Tag = UGameplayTagsManager::Get().RequestGameplayTag(TagName, false);
	Generation = UGameplayTagsManager::GetTableGeneration();
}
