#include "UObject/NameTypes.h"

#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>

namespace
{
// Texts kept for the life of the process, each followed by a terminator, packed into large blocks:
// a start-up names about 17,000 texts, and one allocation each cost as much as the lookups.
class FNameTextArena
{
public:
	// A copy of Text that never moves.
	std::string_view Store(std::string_view Text)
	{
		const SIZE_T Needed = Text.size() + 1;
		if (Needed > BlockBytes / 4)
		{
			// Rare long texts get a block of their own instead of wasting the current one's rest.
			return Copy(Text, static_cast<char*>(std::malloc(Needed)));
		}
		if (Needed > Left)
		{
			Next = static_cast<char*>(std::malloc(BlockBytes));
			Left = BlockBytes;
		}
		const std::string_view Stored = Copy(Text, Next);
		Next += Needed;
		Left -= Needed;
		return Stored;
	}

private:
	static constexpr SIZE_T BlockBytes = 64 * 1024;

	static std::string_view Copy(std::string_view Text, char* To)
	{
		check(To != nullptr);
		std::memcpy(To, Text.data(), Text.size());
		To[Text.size()] = '\0';
		return std::string_view(To, Text.size());
	}

	char* Next = nullptr;
	SIZE_T Left = 0;
};

// Interned base texts, found by their text ignoring ASCII case: open addressing over the entries'
// hashes, so a lookup copies nothing and allocates nothing. Texts never move or change once
// added. Names are looked up from every thread, most often ones that exist: a lookup takes no
// lock. Adding one takes the writers' lock and publishes the entry before the slot that points
// to it (release, read with acquire); slot tables replaced by a larger one stay allocated,
// since a reader may still be walking one.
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
		// Read before the probe: unchanged under the lock, no name went in since, and the empty
		// slot the probe ended at is still where this one goes.
		const uint32 AddsSeen = Adds.load(std::memory_order_acquire);
		uint32 Slot = 0;
		{
			// The entry as the probe saw it: the slot may be filled by another name right after.
			uint32 Entry = EmptySlot;
			Slot = FindSlot(*Table.load(std::memory_order_acquire), Text, Hash, Entry);
			if (Entry != EmptySlot)
			{
				bFound = true;
				return Entry - 1;
			}
		}
		if (!bAdd)
		{
			bFound = false;
			return 0;
		}
		std::lock_guard Lock(WriteMutex);
		bFound = true;
		FSlotTable& Current = *Table.load(std::memory_order_relaxed);
		if (Adds.load(std::memory_order_relaxed) != AddsSeen)
		{
			// Another thread may have added it (or grown the table) since the look without the lock.
			uint32 Entry = EmptySlot;
			Slot = FindSlot(Current, Text, Hash, Entry);
			if (Entry != EmptySlot)
			{
				return Entry - 1;
			}
		}
		return Add(Current, Text, Hash, Slot);
	}

	// Terminated: Text.data()[Text.size()] is '\0'.
	std::string_view GetText(uint32 EntryIndex) const
	{
		return IsValidIndex(EntryIndex) ? GetEntry(EntryIndex).Text : std::string_view(Invalid);
	}

	bool IsValidIndex(uint32 EntryIndex) const
	{
		return EntryIndex < NumEntries.load(std::memory_order_acquire);
	}

private:
	static constexpr uint32 EmptySlot = 0;
	static constexpr uint32 InitialSlots = 65536;
	// Entries live in blocks that never move, each touched only as far as it is filled; a table
	// of the blocks is enough for 8 million.
	static constexpr uint32 EntriesPerBlock = 8192;
	static constexpr uint32 MaxEntryBlocks = 1024;

	struct FEntry
	{
		// In Texts.
		std::string_view Text;
		uint32 Hash = 0;
	};

	// Entry index + 1, or EmptySlot; a power of two long.
	struct FSlotTable
	{
		explicit FSlotTable(uint32 NumSlots)
			: Mask(NumSlots - 1)
			// Value-initialised: every slot starts as EmptySlot (zero), cleared once.
			, Slots(new std::atomic<uint32>[NumSlots]())
		{
			static_assert(EmptySlot == 0);
		}

		const uint32 Mask;
		std::atomic<uint32>* const Slots;
		// The table this one replaced, kept for the readers still probing it.
		const FSlotTable* Previous = nullptr;
	};

	FNameTable()
	{
		// Start-up alone names about 17,000 texts: room for them without growing on the way.
		Table.store(new FSlotTable(InitialSlots), std::memory_order_release);
		bool bFound = false;
		FindOrAdd("None", true, bFound);
	}

	const FEntry& GetEntry(uint32 EntryIndex) const
	{
		return Blocks[EntryIndex / EntriesPerBlock].load(std::memory_order_acquire)[EntryIndex % EntriesPerBlock];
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

	// The eight bytes of Text from Offset, or the fewer than eight left there padded with zeros. A
	// text of eight bytes or more reads its last ones as the eight bytes that end it, shifted so
	// that those already read drop out: one load instead of one per byte, and the same word.
	static uint64 LoadWord(std::string_view Text, SIZE_T Offset)
	{
		const SIZE_T Count = Text.size() - Offset;
		uint64 Word = 0;
		if (Count >= 8)
		{
			std::memcpy(&Word, Text.data() + Offset, 8);
			return Word;
		}
		if (Text.size() >= 8)
		{
			std::memcpy(&Word, Text.data() + Text.size() - 8, 8);
			return Word >> (8 * (8 - Count));
		}
		return LoadShort(Text.data() + Offset, Count);
	}

	// Count (below eight) bytes as a word padded with zeros: the two halves of a wider load read
	// from each end overlap in the middle, where both hold the same bytes.
	static uint64 LoadShort(const char* Bytes, SIZE_T Count)
	{
		if (Count >= 4)
		{
			return LoadBothEnds<uint32>(Bytes, Count);
		}
		if (Count >= 2)
		{
			return LoadBothEnds<uint16>(Bytes, Count);
		}
		return Count == 1 ? uint64(uint8(Bytes[0])) : 0;
	}

	// Count is at least sizeof(TUnit) and below twice that.
	template <typename TUnit>
	static uint64 LoadBothEnds(const char* Bytes, SIZE_T Count)
	{
		TUnit Low = 0;
		TUnit High = 0;
		std::memcpy(&Low, Bytes, sizeof(TUnit));
		std::memcpy(&High, Bytes + Count - sizeof(TUnit), sizeof(TUnit));
		return uint64(Low) | (uint64(High) << (8 * (Count - sizeof(TUnit))));
	}

	// A word at a time, mixed so that the low bits pick the slot well. Every byte has its 0x20 bit
	// set first: a letter's two cases hash alike, as do a few pairs of other bytes that only the
	// comparison tells apart, and one instruction a word does what lower-casing does in ten.
	static uint32 HashIgnoringCase(std::string_view Text)
	{
		constexpr uint64 CaseBits = 0x2020202020202020ull;
		uint64 Hash = 0x9e3779b97f4a7c15ull ^ Text.size();
		const auto Mix = [&Hash](uint64 Word) {
			Hash = (Hash ^ (Word | CaseBits)) * 0xbf58476d1ce4e5b9ull;
			Hash ^= Hash >> 31;
		};
		SIZE_T Offset = 0;
		for (; Offset + 8 <= Text.size(); Offset += 8)
		{
			uint64 Word = 0;
			std::memcpy(&Word, Text.data() + Offset, 8);
			Mix(Word);
		}
		if (Offset < Text.size())
		{
			Mix(LoadWord(Text, Offset));
		}
		Hash *= 0x94d049bb133111ebull;
		Hash ^= Hash >> 29;
		return uint32(Hash);
	}

	static bool EqualIgnoringCase(std::string_view A, std::string_view B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (SIZE_T Offset = 0; Offset < A.size(); Offset += 8)
		{
			// Most texts are looked up spelled as they were made: equal words need no folding.
			const uint64 WordA = LoadWord(A, Offset);
			const uint64 WordB = LoadWord(B, Offset);
			if (WordA != WordB && LowerWord(WordA) != LowerWord(WordB))
			{
				return false;
			}
		}
		return true;
	}

	// The slot of Slots holding the text, or the empty slot where it would go; OutEntry is what
	// the slot held when probed (its entry + 1, or EmptySlot).
	uint32 FindSlot(const FSlotTable& Slots, std::string_view Text, uint32 Hash, uint32& OutEntry) const
	{
		for (uint32 Slot = Hash & Slots.Mask;; Slot = (Slot + 1) & Slots.Mask)
		{
			OutEntry = Slots.Slots[Slot].load(std::memory_order_acquire);
			if (OutEntry == EmptySlot)
			{
				return Slot;
			}
			const FEntry& Found = GetEntry(OutEntry - 1);
			if (Found.Hash == Hash && EqualIgnoringCase(Text, Found.Text))
			{
				return Slot;
			}
		}
	}

	// Under the writers' lock. The table stays at most half full, so every probe ends.
	uint32 Add(FSlotTable& Slots, std::string_view Text, uint32 Hash, uint32 Slot)
	{
		const uint32 EntryIndex = NumEntries.load(std::memory_order_relaxed);
		const uint32 BlockIndex = EntryIndex / EntriesPerBlock;
		checkf(BlockIndex < MaxEntryBlocks, TEXT("The name table is full (%u names)"), EntryIndex);
		FEntry* Block = Blocks[BlockIndex].load(std::memory_order_relaxed);
		if (Block == nullptr)
		{
			Block = static_cast<FEntry*>(std::malloc(sizeof(FEntry) * EntriesPerBlock));
			check(Block != nullptr);
			Blocks[BlockIndex].store(Block, std::memory_order_release);
		}
		new (&Block[EntryIndex % EntriesPerBlock]) FEntry{Texts.Store(Text), Hash};
		NumEntries.store(EntryIndex + 1, std::memory_order_release);
		Slots.Slots[Slot].store(EntryIndex + 1, std::memory_order_release);
		if (2 * (EntryIndex + 1) > Slots.Mask + 1)
		{
			Grow(Slots);
		}
		// Last: a lookup that reads this count sees the slot filled and the table grown.
		Adds.store(EntryIndex + 1, std::memory_order_release);
		return EntryIndex;
	}

	void Grow(const FSlotTable& Old)
	{
		FSlotTable* Grown = new FSlotTable(2 * (Old.Mask + 1));
		Grown->Previous = &Old;
		const uint32 Count = NumEntries.load(std::memory_order_relaxed);
		for (uint32 Entry = 0; Entry < Count; ++Entry)
		{
			uint32 Slot = GetEntry(Entry).Hash & Grown->Mask;
			while (Grown->Slots[Slot].load(std::memory_order_relaxed) != EmptySlot)
			{
				Slot = (Slot + 1) & Grown->Mask;
			}
			Grown->Slots[Slot].store(Entry + 1, std::memory_order_relaxed);
		}
		Table.store(Grown, std::memory_order_release);
	}

	std::mutex WriteMutex;
	FNameTextArena Texts;
	std::atomic<FSlotTable*> Table{nullptr};
	std::atomic<uint32> NumEntries{0};
	// Names added and published in full (slot filled, table grown); see FindOrAdd.
	std::atomic<uint32> Adds{0};
	std::atomic<FEntry*> Blocks[MaxEntryBlocks] = {};
	static constexpr const char* Invalid = "*INVALID*";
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
	const std::string_view Base = FNameTable::Get().GetText(ComparisonIndex);
	Out.Append(Base.data(), int32(Base.size()));
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Out.Appendf("_%d", NAME_INTERNAL_TO_EXTERNAL(Number));
	}
}

uint32 FName::ToString(TCHAR* Out, uint32 OutSize) const
{
	const std::string_view Base = FNameTable::Get().GetText(ComparisonIndex);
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
		const int32 TextOrder = FCString::Stricmp(FNameTable::Get().GetText(ComparisonIndex).data(), FNameTable::Get().GetText(Other.ComparisonIndex).data());
		if (TextOrder != 0)
		{
			return TextOrder;
		}
	}
	return Number - Other.Number;
}
