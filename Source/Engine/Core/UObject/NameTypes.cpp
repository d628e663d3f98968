#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
std::string ToLowerAscii(std::string_view Text)
{
	std::string Lower(Text);
	for (TCHAR& C : Lower)
	{
		C = FChar::ToLower(C);
	}
	return Lower;
}

// Interned base texts. Entries never move or change once added, so a pointer to one can be
// read without the lock.
class FNameTable
{
public:
	// Never destroyed: static destructors of any module may still use names.
	static FNameTable& Get()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	// Names are made many times a frame (trace tags, lookups by text); finding one that exists
	// allocates nothing for names of ordinary length.
	uint32 FindOrAdd(std::string_view Text, bool bAdd, bool& bFound)
	{
		TCHAR Buffer[256];
		std::string LongKey;
		std::string_view Key;
		if (Text.size() <= sizeof(Buffer))
		{
			for (SIZE_T I = 0; I < Text.size(); ++I)
			{
				Buffer[I] = FChar::ToLower(Text[I]);
			}
			Key = std::string_view(Buffer, Text.size());
		}
		else
		{
			LongKey = ToLowerAscii(Text);
			Key = LongKey;
		}
		{
			std::shared_lock Lock(Mutex);
			auto It = Index.find(Key);
			if (It != Index.end())
			{
				bFound = true;
				return It->second;
			}
		}
		if (!bAdd)
		{
			bFound = false;
			return 0;
		}
		std::unique_lock Lock(Mutex);
		auto [It, bInserted] = Index.try_emplace(std::string(Key), uint32(Entries.size()));
		if (bInserted)
		{
			Entries.emplace_back(Text);
		}
		bFound = true;
		return It->second;
	}

	const std::string& GetText(uint32 EntryIndex) const
	{
		std::shared_lock Lock(Mutex);
		return EntryIndex < Entries.size() ? Entries[EntryIndex] : Invalid;
	}

	bool IsValidIndex(uint32 EntryIndex) const
	{
		std::shared_lock Lock(Mutex);
		return EntryIndex < Entries.size();
	}

private:
	FNameTable()
	{
		Entries.emplace_back("None");
		Index.emplace("none", 0);
	}

	mutable std::shared_mutex Mutex;
	std::deque<std::string> Entries;
	// Hashes and compares by view, so a lookup needs no string of its own.
	struct FKeyHash
	{
		using is_transparent = void;
		SIZE_T operator()(std::string_view Key) const noexcept { return std::hash<std::string_view>{}(Key); }
	};
	std::unordered_map<std::string, uint32, FKeyHash, std::equal_to<>> Index;
	const std::string Invalid = "*INVALID*";
};

// Splits a trailing "_<digits>" off Len: no leading zero unless the number is a single digit,
// at most 10 digits and below MAX_int32. Returns the internal number.
int32 ParseNumber(const TCHAR* Name, int32& InOutLen)
{
	const int32 Len = InOutLen;
	int32 Digits = 0;
	for (const TCHAR* It = Name + Len - 1; It >= Name && FChar::IsDigit(*It); --It)
	{
		++Digits;
	}
	const TCHAR* FirstDigit = Name + Len - Digits;
	constexpr int32 MaxDigits = 10;
	if (Digits > 0 && Digits < Len && *(FirstDigit - 1) == '_' && Digits <= MaxDigits && (Digits == 1 || *FirstDigit != '0'))
	{
		int64 Number = 0;
		for (int32 I = 0; I < Digits; ++I)
		{
			Number = Number * 10 + (FirstDigit[I] - '0');
		}
		if (Number < MAX_int32)
		{
			InOutLen -= 1 + Digits;
			return int32(NAME_EXTERNAL_TO_INTERNAL(Number));
		}
	}
	return NAME_NO_NUMBER_INTERNAL;
}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	Init(Name, FCString::Strlen(Name), FindType);
}

FName::FName(int32 Len, const TCHAR* Name, EFindName FindType)
{
	Init(Name, Name ? Len : 0, FindType);
}

FName::FName(const FString& Name, EFindName FindType)
{
	Init(*Name, Name.Len(), FindType);
}

FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType)
{
	const int32 Len = FCString::Strlen(Name);
	if (Len == 0)
	{
		Number = InNumber;
		return;
	}
	bool bFound = false;
	ComparisonIndex = FNameTable::Get().FindOrAdd(std::string_view(Name, SIZE_T(Len)), FindType == FNAME_Add, bFound);
	Number = bFound ? InNumber : NAME_NO_NUMBER_INTERNAL;
}

void FName::Init(const TCHAR* Name, int32 Len, EFindName FindType)
{
	if (!Name || Len <= 0)
	{
		return;
	}
	int32 BaseLen = Len;
	const int32 InternalNumber = ParseNumber(Name, BaseLen);
	bool bFound = false;
	const uint32 Index = FNameTable::Get().FindOrAdd(std::string_view(Name, SIZE_T(BaseLen)), FindType == FNAME_Add, bFound);
	if (bFound)
	{
		ComparisonIndex = Index;
		Number = InternalNumber;
	}
}

FString FName::GetPlainNameString() const
{
	return FString(FNameTable::Get().GetText(ComparisonIndex));
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

void FName::ToString(FString& Out) const
{
	Out.Reset();
	AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
	Out += FNameTable::Get().GetText(ComparisonIndex).c_str();
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Out.Appendf("_%d", NAME_INTERNAL_TO_EXTERNAL(Number));
	}
}

uint32 FName::GetStringLength() const
{
	return uint32(ToString().Len());
}

bool FName::IsValid() const
{
	return FNameTable::Get().IsValidIndex(ComparisonIndex);
}

bool FName::operator==(const TCHAR* Other) const
{
	const FName Found(Other, FNAME_Find);
	if (!Found.IsNone())
	{
		return *this == Found;
	}
	// Either the text is None (or empty) or no such name exists.
	return IsNone() && (!Other || !*Other || FCString::Stricmp(Other, "None") == 0);
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		const int32 TextOrder = FCString::Stricmp(FNameTable::Get().GetText(ComparisonIndex).c_str(), FNameTable::Get().GetText(Other.ComparisonIndex).c_str());
		if (TextOrder != 0)
		{
			return TextOrder;
		}
	}
	return Number - Other.Number;
}
