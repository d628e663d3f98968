/*
 * Implements FString's editing, searching, splitting and formatting on top of one std::string,
 * Data, so lengths and indexes count 8-bit characters, not code points. The substring methods
 * clamp their arguments and end in Mid, while InsertAt and RemoveAt check theirs instead. Find
 * carries Split and ReplaceInline, and PrintfVA carries Printf and Appendf. Methods that return a
 * changed copy mostly duplicate the string and call the in-place method of the same purpose.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"
#include "Misc/Crc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

// FString

TArray<TCHAR> FString::GetCharArray() const
{
	TArray<TCHAR> Result;
	// The array includes the terminator, but an empty string gives an empty array with no
	// terminator at all.
	if (!Data.empty())
	{
		Result.Append(Data.c_str(), int32(Data.size()) + 1);
	}
	return Result;
}

FString FString::PrintfVA(const TCHAR* Fmt, va_list Args)
{
	if (!Fmt)
	{
		return FString();
	}
	TCHAR Stack[512];
	// Formatting consumes a va_list, so the measuring pass uses a copy and leaves Args intact for
	// the second pass.
	va_list Copy;
	va_copy(Copy, Args);
	const int Needed = std::vsnprintf(Stack, sizeof(Stack), Fmt, Copy);
	va_end(Copy);
	if (Needed < 0)
	{
		return FString();
	}
	// Needed leaves out the terminator: 511 characters still fit the stack buffer, 512 do not.
	if (SIZE_T(Needed) < sizeof(Stack))
	{
		return FString(Needed, Stack);
	}
	// The extra character makes room for the terminator that vsnprintf writes; the resize below
	// drops it again.
	std::string Buffer(SIZE_T(Needed) + 1, '\0');
	std::vsnprintf(Buffer.data(), Buffer.size(), Fmt, Args);
	Buffer.resize(SIZE_T(Needed));
	return FString(MoveTemp(Buffer));
}

FString FString::Printf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	FString Result = PrintfVA(Fmt, Args);
	va_end(Args);
	return Result;
}

FString& FString::Appendf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	// The text is complete before Append changes this string, so an argument may point into this
	// string's own characters.
	Append(PrintfVA(Fmt, Args));
	va_end(Args);
	return *this;
}

void FString::AppendInt(int32 Num)
{
	Append(FromInt(Num));
}

FString& FString::operator/=(const TCHAR* Str)
{
	// Joins with one slash where neither side brings one: "a" and "b" give "a/b", as do "a/" and
	// "b" or "a" and "/b". An empty left side gets no slash, so a relative path stays relative.
	const bool bHasSeparator = !Data.empty() && (Data.back() == '/' || Data.back() == '\\');
	if (!Data.empty() && !bHasSeparator && !(Str && *Str == '/'))
	{
		Data.push_back('/');
	}
	return Append(Str);
}

void FString::InsertAt(int32 Index, TCHAR C)
{
	checkf(Index >= 0 && Index <= Len(), TEXT("InsertAt index %d out of bounds of a string of length %d"), Index, Len());
	Data.insert(SIZE_T(Index), 1, C);
}

void FString::InsertAt(int32 Index, const FString& Str)
{
	checkf(Index >= 0 && Index <= Len(), TEXT("InsertAt index %d out of bounds of a string of length %d"), Index, Len());
	Data.insert(SIZE_T(Index), Str.Data);
}

void FString::RemoveAt(int32 Index, int32 Count, bool bAllowShrinking)
{
	// Comparing Count with Len() - Index, not Index + Count with Len(), keeps a huge Count from
	// overflowing the sum.
	checkf(Index >= 0 && Count >= 0 && Count <= Len() - Index, TEXT("RemoveAt(%d, %d) out of bounds of a string of length %d"), Index, Count, Len());
	Data.erase(SIZE_T(Index), SIZE_T(Count));
}

bool FString::RemoveFromStart(const TCHAR* Prefix, ESearchCase::Type SearchCase)
{
	if (!Prefix || !*Prefix || !StartsWith(Prefix, SearchCase))
	{
		return false;
	}
	RemoveAt(0, FCString::Strlen(Prefix));
	return true;
}

bool FString::RemoveFromEnd(const TCHAR* Suffix, ESearchCase::Type SearchCase)
{
	if (!Suffix || !*Suffix || !EndsWith(Suffix, SearchCase))
	{
		return false;
	}
	const int32 SuffixLen = FCString::Strlen(Suffix);
	RemoveAt(Len() - SuffixLen, SuffixLen);
	return true;
}

FString FString::Mid(int32 Start, int32 Count) const
{
	const int32 Length = Len();
	// The sum is taken in 64 bits because Start plus a very large Count would overflow 32. A
	// negative Start uses up part of Count: on "abcdef", Mid(-2, 5) ends at 3 and gives "abc".
	const int64 End = std::clamp<int64>(int64(Start) + Count, 0, Length);
	const int32 ClampedStart = std::clamp(Start, 0, Length);
	if (End <= ClampedStart)
	{
		return FString();
	}
	return FString(Data.substr(SIZE_T(ClampedStart), SIZE_T(End - ClampedStart)));
}

FString FString::Right(int32 Count) const
{
	const int32 Length = Len();
	// Clamping makes a Count beyond the length return the whole string and a negative one return
	// nothing.
	return Mid(Length - std::clamp(Count, 0, Length));
}

FString FString::LeftChop(int32 Count) const
{
	const int32 Length = Len();
	return Mid(0, Length - std::clamp(Count, 0, Length));
}

FString FString::RightChop(int32 Count) const
{
	return Mid(std::clamp(Count, 0, Len()));
}

FString FString::LeftPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, ' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, ' ') : *this;
}

int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	if (!SubStr)
	{
		return INDEX_NONE;
	}
	const int32 Length = Len();
	const int32 SubLen = FCString::Strlen(SubStr);
	const bool bIgnoreCase = SearchCase == ESearchCase::IgnoreCase;
	// Most places differ at their first character: compared first, without a call.
	const TCHAR First = SubLen > 0 ? FChar::ToLower(SubStr[0]) : TEXT('\0');
	auto MatchesAt = [&](int32 Index) {
		return bIgnoreCase ? (SubLen == 0 || FChar::ToLower(Data[SIZE_T(Index)]) == First) && FCString::Strnicmp(Data.c_str() + Index, SubStr, SIZE_T(SubLen)) == 0
						   : std::strncmp(Data.c_str() + Index, SubStr, SIZE_T(SubLen)) == 0;
	};
	if (SearchDir == ESearchDir::FromStart)
	{
		// A start past the end is pulled back to the last character, so searching "abc" for "c"
		// from 10 still finds index 2. Callers that step forward through matches must stop at the
		// end themselves, as ReplaceInline does.
		const int32 Start = StartPosition == INDEX_NONE || Length == 0 ? 0 : std::clamp(StartPosition, 0, Length - 1);
		for (int32 Index = Start; Index + SubLen <= Length; ++Index)
		{
			if (MatchesAt(Index))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	// From the end: a match must end at or before StartPosition.
	const int32 From = StartPosition == INDEX_NONE || StartPosition >= Length ? Length : StartPosition;
	// The first candidate is the last place where SubStr still fits before From: "ab" in "ababab"
	// starts at 4, or at 2 when StartPosition is 4. An empty SubStr counts as one character here,
	// which keeps Index inside the text.
	for (int32 Index = From - std::max(1, SubLen); Index >= 0; --Index)
	{
		if (Index + SubLen <= Length && MatchesAt(Index))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR C, int32& Index) const
{
	const SIZE_T Pos = Data.find(C);
	Index = Pos == std::string::npos ? INDEX_NONE : int32(Pos);
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR C, int32& Index) const
{
	const SIZE_T Pos = Data.rfind(C);
	Index = Pos == std::string::npos ? INDEX_NONE : int32(Pos);
	return Index != INDEX_NONE;
}

bool FString::StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase) const
{
	// An empty prefix counts as no match, and EndsWith treats an empty suffix the same way.
	if (!Prefix || !*Prefix)
	{
		return false;
	}
	const SIZE_T PrefixLen = std::strlen(Prefix);
	if (PrefixLen > Data.size())
	{
		return false;
	}
	return SearchCase == ESearchCase::IgnoreCase ? FCString::Strnicmp(Data.c_str(), Prefix, PrefixLen) == 0
												 : std::strncmp(Data.c_str(), Prefix, PrefixLen) == 0;
}

bool FString::EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase) const
{
	if (!Suffix || !*Suffix)
	{
		return false;
	}
	const SIZE_T SuffixLen = std::strlen(Suffix);
	if (SuffixLen > Data.size())
	{
		return false;
	}
	// The tail has exactly the suffix's length and ends at the string's terminator, so a
	// whole-string comparison is enough.
	const TCHAR* Tail = Data.c_str() + (Data.size() - SuffixLen);
	return SearchCase == ESearchCase::IgnoreCase ? FCString::Stricmp(Tail, Suffix) == 0 : std::strcmp(Tail, Suffix) == 0;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	// Different lengths settle the answer without reading the text, whatever the case rule.
	if (Len() != Other.Len())
	{
		return false;
	}
	return SearchCase == ESearchCase::CaseSensitive ? Data == Other.Data : FCString::Stricmp(**this, *Other) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? std::strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

FString FString::ToUpper() const&
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToUpper() &&
{
	// Called on a temporary, this changes its buffer in place and moves it out, saving the copy
	// that the const overload makes.
	ToUpperInline();
	return MoveTemp(*this);
}

FString FString::ToLower() const&
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

FString FString::ToLower() &&
{
	ToLowerInline();
	return MoveTemp(*this);
}

void FString::ToUpperInline()
{
	for (TCHAR& C : Data)
	{
		C = FChar::ToUpper(C);
	}
}

void FString::ToLowerInline()
{
	for (TCHAR& C : Data)
	{
		C = FChar::ToLower(C);
	}
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	if (IsEmpty() || !From || !*From)
	{
		return 0;
	}
	const int32 FromLen = FCString::Strlen(From);
	// A null To acts as an empty replacement, which deletes the matches.
	const FString ToCopy(To ? To : "");
	// The result is built aside while Data stays unchanged, so the positions from Find remain
	// valid and replacements are not searched again: "a" to "aa" in "aba" gives "aabaa" and a
	// count of 2.
	std::string Result;
	Result.reserve(Data.size());
	int32 Count = 0;
	int32 Pos = 0;
	for (int32 Found = Find(From, SearchCase, ESearchDir::FromStart, 0); Found != INDEX_NONE; Found = Find(From, SearchCase, ESearchDir::FromStart, Pos))
	{
		Result.append(Data, SIZE_T(Pos), SIZE_T(Found - Pos));
		Result.append(ToCopy.Data);
		Pos = Found + FromLen;
		++Count;
		// Find would clamp a Pos at the end back to the last character and could match it a second
		// time. Replacing "a" in "aa" would then never finish.
		if (Pos >= Len())
		{
			break;
		}
	}
	// Without a match Data is left untouched and the empty Result is dropped.
	if (Count > 0)
	{
		if (Pos < Len())
		{
			Result.append(Data, SIZE_T(Pos), std::string::npos);
		}
		Data = MoveTemp(Result);
	}
	return Count;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase)
{
	// Case folding is worth its cost only for a letter; any other From takes the exact comparison.
	const bool bIgnoreCase = SearchCase == ESearchCase::IgnoreCase && FChar::IsAlpha(From);
	for (TCHAR& C : Data)
	{
		if (bIgnoreCase ? FChar::ToLower(C) == FChar::ToLower(From) : C == From)
		{
			C = To;
		}
	}
}

FString FString::ReplaceCharWithEscapedChar() const
{
	FString Result;
	// This is a lower bound, since each escaped character takes two places.
	Result.Reserve(Len());
	for (TCHAR C : Data)
	{
		switch (C)
		{
		case '\\': Result += "\\\\"; break;
		case '\n': Result += "\\n"; break;
		case '\r': Result += "\\r"; break;
		case '\t': Result += "\\t"; break;
		case '\'': Result += "\\'"; break;
		case '"': Result += "\\\""; break;
		default: Result.AppendChar(C); break;
		}
	}
	return Result;
}

FString FString::TrimStart() const
{
	FString Result(*this);
	Result.TrimStartInline();
	return Result;
}

FString FString::TrimEnd() const
{
	FString Result(*this);
	Result.TrimEndInline();
	return Result;
}

FString FString::TrimStartAndEnd() const
{
	FString Result(*this);
	Result.TrimStartAndEndInline();
	return Result;
}

void FString::TrimStartInline()
{
	SIZE_T First = 0;
	while (First < Data.size() && FChar::IsWhitespace(Data[First]))
	{
		++First;
	}
	Data.erase(0, First);
}

void FString::TrimEndInline()
{
	SIZE_T End = Data.size();
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	Data.resize(End);
}

void FString::TrimStartAndEndInline()
{
	// Trimming the end first leaves fewer characters to move when the front is erased.
	TrimEndInline();
	TrimStartInline();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	return TrimChar('"', bQuotesRemoved);
}

FString FString::TrimChar(TCHAR CharacterToTrim, bool* bCharRemoved) const
{
	int32 Start = 0;
	int32 Count = Len();
	bool bRemoved = false;
	// At most one character goes from each end, so ""a"" with doubled quotes keeps one pair.
	if (Count > 0 && Data.front() == CharacterToTrim)
	{
		++Start;
		--Count;
		bRemoved = true;
	}
	// Count is tested again because a string of just one such character has already been used up
	// by the front; Data.back() would see it a second time and take Count to -1.
	if (Count > 0 && Data.back() == CharacterToTrim)
	{
		--Count;
		bRemoved = true;
	}
	if (bCharRemoved)
	{
		*bCharRemoved = bRemoved;
	}
	return Mid(Start, Count);
}

FString FString::Reverse() const
{
	FString Result(*this);
	Result.ReverseString();
	return Result;
}

void FString::ReverseString()
{
	std::reverse(Data.begin(), Data.end());
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	// On "a=b=c" a search from the start gives "a" and "b=c", and one from the end gives "a=b" and
	// "c". When nothing is found, both outputs keep their old contents.
	const int32 Index = Find(InS, SearchCase, SearchDir);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	// Read both halves before writing: an output may be this string.
	FString LeftPart = Left(Index);
	FString RightPart = Mid(Index + InS.Len());
	if (LeftS)
	{
		*LeftS = MoveTemp(LeftPart);
	}
	if (RightS)
	{
		*RightS = MoveTemp(RightPart);
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool InCullEmpty) const
{
	const TCHAR* Delims[] = {Delim};
	return ParseIntoArray(OutArray, Delims, 1, InCullEmpty);
}

namespace
{
	// The characters that start a delimiter, and the next place from a position where one of
	// them stands. With one or two of them (a line's end is "\r" or "\n") the text is searched
	// for each with memchr, remembering where each was seen next; more are looked up one
	// character at a time.
	class FDelimiterStarts
	{
	public:
		FDelimiterStarts(const TCHAR* const* DelimArray, int32 NumDelims, std::string_view InText)
			: Text(InText)
		{
			for (int32 D = 0; D < NumDelims; ++D)
			{
				// The flag also drops repeats: "\r\n", "\r" and "\n" have only two distinct first
				// characters, so line splitting stays on the memchr path.
				if (DelimArray[D] != nullptr && DelimArray[D][0] != '\0' && !bStarts[uint8(DelimArray[D][0])])
				{
					bStarts[uint8(DelimArray[D][0])] = true;
					// Further characters are counted but not stored; the count alone then sends
					// FindFrom to the table.
					if (NumChars < MaxSearched)
					{
						Chars[NumChars] = DelimArray[D][0];
						NextAt[NumChars] = Search(NumChars, 0);
					}
					++NumChars;
				}
			}
		}

		bool IsEmpty() const { return NumChars == 0; }

		// The text's length when none is left.
		SIZE_T FindFrom(SIZE_T From)
		{
			if (NumChars > MaxSearched)
			{
				while (From < Text.size() && !bStarts[uint8(Text[From])])
				{
					++From;
				}
				return From;
			}
			SIZE_T Next = Text.size();
			for (int32 Index = 0; Index < NumChars; ++Index)
			{
				// A remembered place at or after From is still the nearest one, provided From does
				// not go down between calls. This spares a rescan of the remaining text for each
				// piece when one of the characters is rare or absent.
				if (NextAt[Index] < From)
				{
					NextAt[Index] = Search(Index, From);
				}
				Next = std::min(Next, NextAt[Index]);
			}
			return Next;
		}

	private:
		static constexpr int32 MaxSearched = 2;

		SIZE_T Search(int32 Index, SIZE_T From) const
		{
			const void* Found = From < Text.size() ? std::memchr(Text.data() + From, Chars[Index], Text.size() - From) : nullptr;
			// The text's length stands for "not found". No From inside the text exceeds it, so an
			// absent character is searched for only once.
			return Found != nullptr ? SIZE_T(static_cast<const TCHAR*>(Found) - Text.data()) : Text.size();
		}

		// This is a view, so the string given to the constructor must outlive this object and stay
		// unchanged.
		std::string_view Text;
		bool bStarts[256] = {};
		int32 NumChars = 0;
		TCHAR Chars[MaxSearched] = {};
		SIZE_T NextAt[MaxSearched] = {};
	};
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool InCullEmpty) const
{
	// Work on a copy only where OutArray holds this string, which resetting it would destroy.
	const std::less<const FString*> Before;
	// std::less orders pointers even when they belong to different objects, which the built-in
	// comparison does not guarantee.
	const bool bInOutput = OutArray.Num() > 0 && !Before(this, OutArray.GetData()) && Before(this, OutArray.GetData() + OutArray.Num());
	std::string Copy;
	if (bInOutput)
	{
		Copy = Data;
	}
	const std::string& Source = bInOutput ? Copy : Data;
	OutArray.Reset();
	// The delimiters' lengths are measured once; only a delimiter starting with the character
	// found is compared further.
	// Callers pass a handful of delimiters: their lengths live on the stack, not in an allocation
	// a call (short texts such as a line's words are split by the thousand).
	constexpr int32 InlineDelims = 8;
	SIZE_T InlineLengths[InlineDelims];
	std::vector<SIZE_T> HeapLengths(SIZE_T(NumDelims > InlineDelims ? NumDelims : 0));
	SIZE_T* const DelimLengths = NumDelims > InlineDelims ? HeapLengths.data() : InlineLengths;
	for (int32 D = 0; D < NumDelims; ++D)
	{
		DelimLengths[D] = DelimArray[D] ? std::strlen(DelimArray[D]) : 0;
	}
	FDelimiterStarts Starts(DelimArray, NumDelims, Source);
	// OutArray has already been reset, so empty text and a lack of usable delimiters both leave it
	// empty; in the latter case the text is not returned as a single piece.
	if (Source.empty() || Starts.IsEmpty())
	{
		return 0;
	}
	SIZE_T PieceStart = 0;
	SIZE_T Pos = 0;
	auto AddPiece = [&](SIZE_T End) {
		if (!InCullEmpty || End > PieceStart)
		{
			OutArray.Emplace(Source.substr(PieceStart, End - PieceStart));
		}
	};
	while ((Pos = Starts.FindFrom(Pos)) < Source.size())
	{
		const TCHAR At = Source[Pos];
		SIZE_T MatchLen = 0;
		// The first match in array order wins, not the longest, so a delimiter that begins with
		// another one must be listed before it.
		for (int32 D = 0; D < NumDelims; ++D)
		{
			const SIZE_T DelimLen = DelimLengths[D];
			// compare shortens its range at the end of the text, so a delimiter cut off there
			// compares unequal and nothing is read beyond it.
			if (DelimLen > 0 && DelimArray[D][0] == At && Source.compare(Pos, DelimLen, DelimArray[D]) == 0)
			{
				MatchLen = DelimLen;
				break;
			}
		}
		if (MatchLen == 0)
		{
			// Only the first character matched, so it stays part of the current piece: PieceStart
			// does not move.
			++Pos;
			continue;
		}
		AddPiece(Pos);
		Pos += MatchLen;
		PieceStart = Pos;
	}
	// The rest after the last delimiter is a piece too: "a,b," split at "," gives "a", "b" and an
	// empty string, or just the first two when empties are culled.
	AddPiece(Source.size());
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelim, bool InCullEmpty) const
{
	const TCHAR* Delims[] = {" ", "\t", "\r", "\n", ExtraDelim};
	// Passing 4 keeps a null or empty ExtraDelim out of the list.
	return ParseIntoArray(OutArray, Delims, ExtraDelim && *ExtraDelim ? 5 : 4, InCullEmpty);
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty) const
{
	// "\r\n" has to come before "\r"; otherwise such a line end would count as two and add an
	// empty line.
	const TCHAR* Delims[] = {"\r\n", "\r", "\n"};
	return ParseIntoArray(OutArray, Delims, 3, InCullEmpty);
}

bool FString::IsNumeric() const
{
	return !IsEmpty() && FCString::IsNumeric(**this);
}

FString FString::FromInt(int32 Num)
{
	return FString(std::to_string(Num));
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits)
{
	// Negative zero compares equal to 0, so the assignment replaces it with positive zero.
	if (InFloat == 0)
	{
		InFloat = 0; // no "-0.0"
	}
	FString Result = Printf("%f", InFloat);
	if (!Result.IsNumeric())
	{
		return Result; // inf, nan
	}
	int32 DotIndex = INDEX_NONE;
	Result.FindChar('.', DotIndex);
	if (DotIndex != INDEX_NONE)
	{
		int32 End = Result.Len();
		// Trailing zeros go first, then a dot left bare: "2.500000" becomes "2.5" and "3.000000"
		// becomes "3".
		while (End > DotIndex + 1 && Result[End - 1] == '0')
		{
			--End;
		}
		if (End == DotIndex + 1)
		{
			--End;
		}
		Result.Data.resize(SIZE_T(End));
	}
	if (InMinFractionalDigits > 0)
	{
		// The dot is looked up again because the trimming may have removed it. With a minimum of
		// 2, "2.5" grows to "2.50" and "3" to "3.00".
		Result.FindChar('.', DotIndex);
		const int32 Fractional = DotIndex == INDEX_NONE ? 0 : Result.Len() - DotIndex - 1;
		if (Fractional < InMinFractionalDigits)
		{
			if (DotIndex == INDEX_NONE)
			{
				Result.AppendChar('.');
			}
			Result.Data.append(SIZE_T(InMinFractionalDigits - Fractional), '0');
		}
	}
	return Result;
}

FString FString::ChrN(int32 NumCharacters, TCHAR C)
{
	// A negative count gives an empty string; converted to SIZE_T unclamped, it would ask for an
	// enormous one.
	return FString(std::string(SIZE_T(std::max(0, NumCharacters)), C));
}

FString FString::FromBlob(const uint8* SrcBuffer, uint32 SrcSize)
{
	FString Result;
	Result.Reserve(int32(SrcSize * 3));
	for (uint32 I = 0; I < SrcSize; ++I)
	{
		// The fixed width lets ToBlob split the text without separators: bytes 1 and 255 become
		// "001255".
		Result.Appendf("%03u", uint32(SrcBuffer[I]));
	}
	return Result;
}

bool FString::ToBlob(const FString& Source, uint8* DestBuffer, uint32 DestSize)
{
	// A length divisible by 3 keeps the reads at I + 1 and I + 2 inside the text. DestSize may
	// exceed what is needed, and the surplus is not written.
	if (DestSize < uint32(Source.Len()) / 3 || Source.Len() % 3 != 0)
	{
		return false;
	}
	for (int32 I = 0, Out = 0; I < Source.Len(); I += 3, ++Out)
	{
		for (int32 D = 0; D < 3; ++D)
		{
			if (!FChar::IsDigit(Source[I + D]))
			{
				return false;
			}
		}
		const int32 Value = (Source[I] - '0') * 100 + (Source[I + 1] - '0') * 10 + (Source[I + 2] - '0');
		// Three digits can reach 999, which no byte holds. A failure here or at a non-digit leaves
		// the bytes decoded so far in DestBuffer.
		if (Value > 255)
		{
			return false;
		}
		DestBuffer[Out] = uint8(Value);
	}
	return true;
}

FString FString::FromHexBlob(const uint8* SrcBuffer, uint32 SrcSize)
{
	FString Result;
	Result.Reserve(int32(SrcSize * 2));
	for (uint32 I = 0; I < SrcSize; ++I)
	{
		// Two digits for each byte, zero-padded, so 10 becomes "0A" and ToHexBlob can read the
		// text in pairs.
		Result.Appendf("%02X", uint32(SrcBuffer[I]));
	}
	return Result;
}

bool FString::ToHexBlob(const FString& Source, uint8* DestBuffer, uint32 DestSize)
{
	if (DestSize < uint32(Source.Len()) / 2 || Source.Len() % 2 != 0)
	{
		return false;
	}
	// Gives the value of one hex digit in either case, or -1 for any other character.
	auto Nibble = [](TCHAR C) -> int32 {
		if (FChar::IsDigit(C))
		{
			return C - '0';
		}
		if (C >= 'a' && C <= 'f')
		{
			return C - 'a' + 10;
		}
		if (C >= 'A' && C <= 'F')
		{
			return C - 'A' + 10;
		}
		return -1;
	};
	for (int32 I = 0, Out = 0; I < Source.Len(); I += 2, ++Out)
	{
		const int32 High = Nibble(Source[I]);
		const int32 Low = Nibble(Source[I + 1]);
		// Both digits are checked before the write, so a bad pair stores nothing, though earlier
		// pairs stay written. "3F" gives 3 * 16 + 15 = 63.
		if (High < 0 || Low < 0)
		{
			return false;
		}
		DestBuffer[Out] = uint8(High * 16 + Low);
	}
	return true;
}

uint32 GetTypeHash(const FString& Str)
{
	return FCrc::Strihash_DEPRECATED(Str.Len(), *Str);
}
