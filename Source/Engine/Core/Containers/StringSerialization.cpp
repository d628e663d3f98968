#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"
#include "Serialization/Archive.h"

#include <cstring>

namespace
{
	// Eight bytes at a time: most strings read are short ASCII names.
	bool HasNonAsciiByte(const std::string& Text)
	{
		const char* Bytes = Text.data();
		const SIZE_T Count = Text.size();
		SIZE_T Index = 0;
		for (; Index + 8 <= Count; Index += 8)
		{
			uint64 Word = 0;
			std::memcpy(&Word, Bytes + Index, 8);
			if ((Word & 0x8080808080808080ull) != 0)
			{
				return true;
			}
		}
		for (; Index < Count; ++Index)
		{
			if (uint8(Bytes[Index]) >= 0x80)
			{
				return true;
			}
		}
		return false;
	}
}

// Archive form: signed 32-bit count including the terminator; positive for 8-bit
// characters, negative for UTF-16 code units.
FArchive& operator<<(FArchive& Ar, FString& Str)
{
	if (Ar.IsLoading())
	{
		int32 SaveNum = 0;
		Ar << SaveNum;
		// Cleared, not freed: a string read again and again (a tag's name) keeps its buffer.
		Str.Data.clear();
		if (Ar.IsError() || SaveNum == 0)
		{
			return Ar;
		}
		const bool bUtf16 = SaveNum < 0;
		const int64 Count = bUtf16 ? -int64(SaveNum) : int64(SaveNum);
		if (!Ar.CanHoldItems(Count, bUtf16 ? 2 : 1))
		{
			Ar.SetError();
			return Ar;
		}
		if (bUtf16)
		{
			TArray<UTF16CHAR> Units;
			Units.SetNumZeroed(int32(Count));
			for (UTF16CHAR& Unit : Units)
			{
				Ar << Unit;
			}
			// The text ends at its first zero, as a terminated string would.
			int32 Length = 0;
			while (Length < Units.Num() && Units[Length] != 0)
			{
				++Length;
			}
			Str = StringConv::Utf16ToUtf8(Units.GetData(), Length);
		}
		else
		{
			// Read straight into the string: no second copy.
			std::string& Bytes = Str.Data;
			Bytes.resize(SIZE_T(Count));
			Ar.Serialize(Bytes.data(), Count);
			Bytes.resize(std::strlen(Bytes.c_str()));
			if (HasNonAsciiByte(Bytes))
			{
				FString Utf8 = StringConv::Latin1ToUtf8(Bytes.c_str(), int32(Bytes.size()));
				Str = MoveTemp(Utf8);
			}
		}
		if (Ar.IsError())
		{
			Str.Empty();
		}
		return Ar;
	}

	if (Str.IsEmpty())
	{
		int32 Zero = 0;
		Ar << Zero;
		return Ar;
	}
	bool bPureAnsi = true;
	for (TCHAR C : Str)
	{
		bPureAnsi &= uint8(C) < 0x80;
	}
	if (bPureAnsi)
	{
		int32 SaveNum = Str.Len() + 1;
		Ar << SaveNum;
		Ar.Serialize(const_cast<TCHAR*>(*Str), SaveNum);
		return Ar;
	}
	TArray<UTF16CHAR> Units;
	StringConv::Utf8ToUtf16(*Str, Str.Len(), Units);
	Units.Add(0);
	int32 SaveNum = -Units.Num();
	Ar << SaveNum;
	for (UTF16CHAR& Unit : Units)
	{
		Ar << Unit;
	}
	return Ar;
}
