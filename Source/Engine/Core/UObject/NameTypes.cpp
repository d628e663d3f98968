#include "UObject/NameTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// Interned base texts, found by their text ignoring ASCII case: open addressing over the entries'
// hashes, so a lookup copies nothing and allocates nothing. Entries never move or change once
// added.
class FNameTable
{
public:
	// Never destroyed: static destructors of any module may still use names.
	static FNameTable& Get()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	uint32 FindOrAdd(std::string_view Text, bool bAdd, bool& bFound)
	{
		const uint32 Hash = HashIgnoringCase(Text);
		{
			std::shared_lock Lock(Mutex);
			const uint32 Slot = FindSlot(Text, Hash);
			if (Slots[Slot] != EmptySlot)
			{
				bFound = true;
				return Slots[Slot] - 1;
			}
		}
		if (!bAdd)
		{
			bFound = false;
			return 0;
		}
		std::unique_lock Lock(Mutex);
		bFound = true;
		// Another thread may have added it between the two locks.
		const uint32 Slot = FindSlot(Text, Hash);
		if (Slots[Slot] != EmptySlot)
		{
			return Slots[Slot] - 1;
		}
		return Add(Text, Hash, Slot);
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
	static constexpr uint32 EmptySlot = 0;
	static constexpr uint32 InitialSlots = 65536;

	FNameTable()
	{
		// Start-up alone names about 17,000 texts: room for them without growing on the way.
		Slots.assign(InitialSlots, EmptySlot);
		Hashes.reserve(InitialSlots / 2);
		bool bFound = false;
		FindOrAdd("None", true, bFound);
	}

	static constexpr uint64 HighBits = 0x8080808080808080ull;

	// Eight bytes at once with 'A'-'Z' lower-cased; every other byte (bytes over 127 too) as is.
	static uint64 LowerWord(uint64 Word)
	{
		const uint64 Low7 = Word & ~HighBits;
		const uint64 AtLeastA = Low7 + 0x3f3f3f3f3f3f3f3full;
		const uint64 AboveZ = Low7 + 0x2525252525252525ull;
		const uint64 Upper = AtLeastA & ~AboveZ & ~Word & HighBits;
		return Word | (Upper >> 2);
	}

	// The eight bytes at Text, or the Count < 8 there padded with zeros.
	static uint64 LoadWord(const TCHAR* Text, SIZE_T Count)
	{
		uint64 Word = 0;
		if (Count >= 8)
		{
			std::memcpy(&Word, Text, 8);
			return Word;
		}
		for (SIZE_T Index = 0; Index < Count; ++Index)
		{
			Word |= uint64(uint8(Text[Index])) << (8 * Index);
		}
		return Word;
	}

	// A word at a time over the lower-cased text, mixed so that the low bits pick the slot well.
	static uint32 HashIgnoringCase(std::string_view Text)
	{
		uint64 Hash = 0x9e3779b97f4a7c15ull ^ Text.size();
		for (SIZE_T Offset = 0; Offset < Text.size(); Offset += 8)
		{
			Hash = (Hash ^ LowerWord(LoadWord(Text.data() + Offset, Text.size() - Offset))) * 0xbf58476d1ce4e5b9ull;
			Hash ^= Hash >> 31;
		}
		Hash *= 0x94d049bb133111ebull;
		Hash ^= Hash >> 29;
		return uint32(Hash);
	}

	static bool EqualIgnoringCase(std::string_view A, const std::string& B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (SIZE_T Offset = 0; Offset < A.size(); Offset += 8)
		{
			const SIZE_T Left = A.size() - Offset;
			if (LowerWord(LoadWord(A.data() + Offset, Left)) != LowerWord(LoadWord(B.data() + Offset, Left)))
			{
				return false;
			}
		}
		return true;
	}

	// The slot holding the text, or the empty slot where it would go. Called under either lock.
	uint32 FindSlot(std::string_view Text, uint32 Hash) const
	{
		const uint32 Mask = uint32(Slots.size()) - 1;
		for (uint32 Slot = Hash & Mask;; Slot = (Slot + 1) & Mask)
		{
			const uint32 Entry = Slots[Slot];
			if (Entry == EmptySlot || (Hashes[Entry - 1] == Hash && EqualIgnoringCase(Text, Entries[Entry - 1])))
			{
				return Slot;
			}
		}
	}

	// Under the write lock. The table stays at most half full, so every probe ends.
	uint32 Add(std::string_view Text, uint32 Hash, uint32 Slot)
	{
		const uint32 EntryIndex = uint32(Entries.size());
		Entries.emplace_back(Text);
		Hashes.push_back(Hash);
		Slots[Slot] = EntryIndex + 1;
		if (2 * Entries.size() > Slots.size())
		{
			Grow();
		}
		return EntryIndex;
	}

	void Grow()
	{
		std::vector<uint32> Old(2 * Slots.size(), EmptySlot);
		Old.swap(Slots);
		const uint32 Mask = uint32(Slots.size()) - 1;
		for (uint32 Entry = 0; Entry < Entries.size(); ++Entry)
		{
			uint32 Slot = Hashes[Entry] & Mask;
			while (Slots[Slot] != EmptySlot)
			{
				Slot = (Slot + 1) & Mask;
			}
			Slots[Slot] = Entry + 1;
		}
	}

	mutable std::shared_mutex Mutex;
	std::deque<std::string> Entries;
	// Per entry: the hash of its text.
	std::vector<uint32> Hashes;
	// Entry index + 1, or EmptySlot; a power of two long.
	std::vector<uint32> Slots;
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

uint32 FName::ToString(TCHAR* Out, uint32 OutSize) const
{
	const std::string& Base = FNameTable::Get().GetText(ComparisonIndex);
	TCHAR Suffix[16] = {};
	const int SuffixLength = Number != NAME_NO_NUMBER_INTERNAL ? std::snprintf(Suffix, sizeof(Suffix), "_%d", NAME_INTERNAL_TO_EXTERNAL(Number)) : 0;
	const uint32 Length = uint32(Base.size()) + uint32(SuffixLength);
	if (Out == nullptr || OutSize == 0)
	{
		return Length;
	}
	const uint32 BaseCopied = std::min<uint32>(uint32(Base.size()), OutSize - 1);
	std::memcpy(Out, Base.data(), BaseCopied);
	const uint32 SuffixCopied = std::min<uint32>(uint32(SuffixLength), OutSize - 1 - BaseCopied);
	std::memcpy(Out + BaseCopied, Suffix, SuffixCopied);
	Out[BaseCopied + SuffixCopied] = TEXT('\0');
	return Length;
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
