/*
 * Wraps a std::string of UTF-8 bytes in an engine-style string class, with character tests, C
 * string helpers and text-to-value conversions around it. Null pointers and negative counts are
 * caught where text enters the inline members, so the wrapped string always has a terminated
 * buffer to hand out. Overloads that take a string object mostly pass its raw pointer to the
 * overload that takes characters, and operators are built from the append and compare primitives.
 * Lengths and indexes count bytes, not code points. Pointers, views and iterators obtained from a
 * string stop being usable once that string is modified or destroyed.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Serialization/Archive.h"

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

// A forward declaration is enough for the two aliases below, because this header only uses them as
// reference parameters of Format. Code that builds or reads such a container needs the full type.
struct FStringFormatArg;
using FStringFormatNamedArguments = TMap<FString, FStringFormatArg>;
using FStringFormatOrderedArguments = TArray<FStringFormatArg>;

namespace ESearchCase
{
// A plain enum inside a namespace gives scoped names such as ESearchCase::IgnoreCase while the
// parameter type is spelled ESearchCase::Type.
enum Type
{
	CaseSensitive,
	IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd,
};
}

// Character classes and case folding. ASCII only: bytes of multi-byte UTF-8 sequences are
// neither letters nor digits and are never folded.
struct FChar
{
	// The range tests hold whether TCHAR is signed or unsigned: a UTF-8 byte of 0x80 or above is
	// either negative or greater than 127, and both fall outside every ASCII range used here.
	static constexpr bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
	static constexpr bool IsUpper(TCHAR C) { return C >= 'A' && C <= 'Z'; }
	static constexpr bool IsLower(TCHAR C) { return C >= 'a' && C <= 'z'; }
	static constexpr bool IsAlpha(TCHAR C) { return IsUpper(C) || IsLower(C); }
	static constexpr bool IsAlnum(TCHAR C) { return IsAlpha(C) || IsDigit(C); }
	static constexpr bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
	static constexpr bool IsWhitespace(TCHAR C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f'; }
	// A subset of IsWhitespace that leaves out space and tab. It looks at one character at a time,
	// so "\r\n" counts as two line breaks to a caller that does not pair them.
	static constexpr bool IsLinebreak(TCHAR C) { return C == '\n' || C == '\r' || C == '\v' || C == '\f'; }
	// The four ranges are the gaps that digits and letters leave between '!' and '~', so every
	// printable ASCII character except space is either alphanumeric or punctuation.
	static constexpr bool IsPunct(TCHAR C) { return (C >= '!' && C <= '/') || (C >= ':' && C <= '@') || (C >= '[' && C <= '`') || (C >= '{' && C <= '~'); }
	static constexpr bool IsPrint(TCHAR C) { return C >= ' ' && C <= '~'; }
	// The arithmetic promotes to int, hence the cast back. For 'q' it is 113 - 97 + 65 = 81, which
	// is 'Q'; anything but a lower case ASCII letter comes back unchanged.
	static constexpr TCHAR ToUpper(TCHAR C) { return IsLower(C) ? TCHAR(C - 'a' + 'A') : C; }
	static constexpr TCHAR ToLower(TCHAR C) { return IsUpper(C) ? TCHAR(C - 'A' + 'a') : C; }
	// Does no range check, so call it only after IsDigit: '7' gives 55 - 48 = 7, but 'a' gives 49.
	// Hex letters need their own handling.
	static constexpr int32 ConvertCharDigitToInt(TCHAR C) { return C - '0'; }
};

// C string helpers on TCHAR (UTF-8) strings.
struct CORE_API FCString
{
	static int32 Strlen(const TCHAR* S);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static const TCHAR* Strstr(const TCHAR* Str, const TCHAR* Find);
	// The pair of overloads carries constness through: searching a writable buffer yields a
	// writable pointer into it, while searching a const one yields a const pointer.
	static TCHAR* Strstr(TCHAR* Str, const TCHAR* Find);
	static const TCHAR* Stristr(const TCHAR* Str, const TCHAR* Find);
	static const TCHAR* Strchr(const TCHAR* Str, TCHAR C);
	static const TCHAR* Strrchr(const TCHAR* Str, TCHAR C);
	// Copies at most MaxLen - 1 characters and always terminates the result.
	static TCHAR* Strncpy(TCHAR* Dest, const TCHAR* Src, int32 MaxLen);
	static TCHAR* Strcpy(TCHAR* Dest, SIZE_T DestCount, const TCHAR* Src);
	static TCHAR* Strcat(TCHAR* Dest, SIZE_T DestCount, const TCHAR* Src);
	static int32 Atoi(const TCHAR* S);
	static int64 Atoi64(const TCHAR* S);
	static float Atof(const TCHAR* S);
	static double Atod(const TCHAR* S);
	static int32 Strtoi(const TCHAR* Start, TCHAR** End, int32 Base);
	static int64 Strtoi64(const TCHAR* Start, TCHAR** End, int32 Base);
	static uint64 Strtoui64(const TCHAR* Start, TCHAR** End, int32 Base);
	static float Strtof(const TCHAR* Start, TCHAR** End);
	static double Strtod(const TCHAR* Start, TCHAR** End);
	// Optional sign, then digits with at most one '.'.
	static bool IsNumeric(const TCHAR* S);
	// "true", "yes", "on" (any case) and non-zero numbers are true.
	static bool ToBool(const TCHAR* S);
	static bool IsPureAnsi(const TCHAR* S);
	static int32 Sprintf(TCHAR* Dest, SIZE_T DestCount, const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(3, 4);
	static const TCHAR* Spc(int32 NumSpaces);
	static const TCHAR* Tab(int32 NumTabs);
};

using FCStringAnsi = FCString;

// UTF-8 text with the engine's string interface. == and most searches ignore ASCII case.
class CORE_API FString
{
public:
	using ElementType = TCHAR;

	// A default string is empty but still has a terminated buffer, so dereferencing it gives ""
	// and never null.
	FString() = default;
	FString(const FString&) = default;
	// After a move the source is still a valid string, but its content is unspecified; assign to
	// it or clear it before reading it again.
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;

	// Left implicit so that literals can be passed wherever an FString is expected. Null has to be
	// replaced because building a std::string from a null pointer is undefined behaviour.
	FString(const TCHAR* Str)
		: Data(Str ? Str : "")
	{
	}
	// Takes exactly Count characters, so Str needs no terminator but must have that many readable,
	// and zeros inside the range are kept. Argument order matters: FString(3, "abcdef") is "abc",
	// whereas FString("abcdef", 3) is the whole text with spare room. A negative Count gives an
	// empty string.
	FString(int32 Count, const TCHAR* Str)
		: Data(Str ? std::string(Str, SIZE_T(Count > 0 ? Count : 0)) : std::string())
	{
	}
	explicit FString(const std::string& Str)
		: Data(Str)
	{
	}
	explicit FString(std::string&& Str)
		: Data(MoveTemp(Str))
	{
	}
	// Copies the viewed characters by length, so the view may be unterminated and need not outlive
	// this call.
	explicit FString(std::string_view Str)
		: Data(Str)
	{
	}
	// Reserves room for ExtraSlack more characters.
	FString(const TCHAR* Str, int32 ExtraSlack)
		: Data(Str ? Str : "")
	{
		// Slack comes on top of the current length: "abc" with 10 reserves at least 13. A negative
		// value must be clamped before the cast, as it would otherwise become a huge unsigned size
		// and make reserve throw.
		Data.reserve(Data.size() + SIZE_T(ExtraSlack > 0 ? ExtraSlack : 0));
	}

	FString& operator=(const TCHAR* Str)
	{
		Data = Str ? Str : "";
		return *this;
	}

	// The parameters are in the opposite order to those of the constructor it calls.
	static FString ConstructFromPtrSize(const TCHAR* Ptr, int32 Size) { return FString(Size, Ptr); }

	// Size and access

	FORCEINLINE int32 Len() const { return int32(Data.size()); }
	FORCEINLINE bool IsEmpty() const { return Data.empty(); }
	// The valid range stops before the terminator, so Len() itself is not a valid index. Indexes
	// are bytes: a string holding only "é" has length 2, and indexes 0 and 1 each address half of
	// that character.
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	FORCEINLINE const TCHAR* operator*() const { return Data.c_str(); }
	FORCEINLINE const TCHAR* GetCharData() const { return Data.c_str(); }
	TCHAR& operator[](int32 Index)
	{
		// The check has to see the signed value, because -1 cast to SIZE_T would be an enormous
		// offset.
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: %d into a string of length %d"), Index, Len());
		return Data[SIZE_T(Index)];
	}
	const TCHAR& operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: %d into a string of length %d"), Index, Len());
		return Data[SIZE_T(Index)];
	}
	// The characters with their terminating zero, as the engine stores them.
	TArray<TCHAR> GetCharArray() const;
	const std::string& ToStdString() const { return Data; }
	std::string_view ToView() const { return Data; }
	SIZE_T GetAllocatedSize() const { return Data.capacity(); }

	void Empty(int32 Slack = 0)
	{
		// Swapping with a temporary hands the old buffer to that temporary, which frees it at the
		// end of the statement; clear() alone would normally keep the capacity. Reserve must
		// follow the swap, or its allocation would be thrown away too.
		std::string().swap(Data);
		Reserve(Slack);
	}
	// Unlike Empty, this is meant for refilling: the characters go, but the buffer is normally
	// kept, so a string reused in a loop need not allocate each time.
	void Reset(int32 NewReservedSize = 0)
	{
		Data.clear();
		Reserve(NewReservedSize);
	}
	void Reserve(int32 CharacterCount)
	{
		// CharacterCount is a total capacity, not an addition to the current length. Zero and
		// negative values are ignored, which keeps a negative from turning into a huge size in the
		// cast.
		if (CharacterCount > 0)
		{
			Data.reserve(SIZE_T(CharacterCount));
		}
	}
	void Shrink() { Data.shrink_to_fit(); }

	// Iteration covers the stored bytes without the terminator. Do not append to the string inside
	// a range-for over it, since a reallocation invalidates the iterators.
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

	// Appending

	FString& AppendChar(TCHAR C)
	{
		Data.push_back(C);
		return *this;
	}
	FString& AppendChars(const TCHAR* Str, int32 Count)
	{
		// Copies by count, so Str may be unterminated and embedded zeros are kept, unlike
		// Append(const TCHAR*), which stops at the first zero.
		if (Str && Count > 0)
		{
			Data.append(Str, SIZE_T(Count));
		}
		return *this;
	}
	FString& Append(const TCHAR* Str)
	{
		if (Str)
		{
			Data.append(Str);
		}
		return *this;
	}
	FString& Append(const TCHAR* Str, int32 Count) { return AppendChars(Str, Count); }
	FString& Append(const FString& Str)
	{
		// Appends the std::string rather than its pointer, so the full length is used even when
		// the text contains a zero.
		Data.append(Str.Data);
		return *this;
	}
	// The format positions are one higher than for the static Printf because a member function's
	// hidden this counts as argument 1.
	FString& Appendf(const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(2, 3);
	void AppendInt(int32 Num);

	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(const TCHAR* Str) { return Append(Str); }
	// An integer argument converts to TCHAR and lands here, so S += 65 appends 'A' and not the
	// digits "65".
	FString& operator+=(TCHAR C) { return AppendChar(C); }
	// Joins as a path: exactly one '/' between the parts.
	FString& operator/=(const TCHAR* Str);
	FString& operator/=(const FString& Str) { return *this /= *Str; }

	void InsertAt(int32 Index, TCHAR C);
	void InsertAt(int32 Index, const FString& Str);
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true);
	bool RemoveFromStart(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	// Only the pointer is forwarded, so the prefix's length is lost and an embedded zero would end
	// it early. The same goes for the other overloads here that dereference their argument.
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) { return RemoveFromStart(*Prefix, SearchCase); }
	bool RemoveFromEnd(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) { return RemoveFromEnd(*Suffix, SearchCase); }

	// Substrings (counts are clamped to the string)

	FString Mid(int32 Start, int32 Count = MAX_int32) const;
	FString Left(int32 Count) const { return Mid(0, Count); }
	FString Right(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString RightChop(int32 Count) const;
	// The inline variants build the piece as a new string and then move it into this one, so
	// pointers taken from the string beforehand must not be used afterwards.
	void MidInline(int32 Start, int32 Count = MAX_int32, bool bAllowShrinking = true) { *this = Mid(Start, Count); }
	void LeftInline(int32 Count, bool bAllowShrinking = true) { *this = Left(Count); }
	void RightInline(int32 Count, bool bAllowShrinking = true) { *this = Right(Count); }
	void LeftChopInline(int32 Count, bool bAllowShrinking = true) { *this = LeftChop(Count); }
	void RightChopInline(int32 Count, bool bAllowShrinking = true) { *this = RightChop(Count); }
	FString LeftPad(int32 ChCount) const;
	FString RightPad(int32 ChCount) const;

	// Searching

	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR C, int32& Index) const;
	bool FindLastChar(TCHAR C, int32& Index) const;
	// Searches backwards through the first Count characters only and returns an index from the
	// start of the string. In "a/b/c", looking for '/', the default finds index 3, while Count = 3
	// starts at index 2 and finds 1. An empty string or a Count of zero or less starts below 0, so
	// the loop is skipped and INDEX_NONE is returned.
	template <typename Predicate>
	int32 FindLastCharByPredicate(Predicate Pred, int32 Count = MAX_int32) const
	{
		for (int32 I = (Count < Len() ? Count : Len()) - 1; I >= 0; --I)
		{
			if (Pred(Data[SIZE_T(I)]))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return StartsWith(*Prefix, SearchCase); }
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return EndsWith(*Suffix, SearchCase); }

	// Comparison. Equals and Compare are case-sensitive unless told otherwise.

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	// Because the default here is case-sensitive, sorting with Compare can order strings
	// differently from operator<, and "Abc" against "abc" is non-zero here although == calls them
	// equal.
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	// Transformations

	FString ToUpper() const&;
	// Overload resolution picks this one for temporaries and moved strings; a named string goes to
	// the const& overload and is left unchanged.
	FString ToUpper() &&;
	FString ToLower() const&;
	FString ToLower() &&;
	void ToUpperInline();
	void ToLowerInline();
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	FString ReplaceCharWithEscapedChar() const;
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline();
	void TrimEndInline();
	void TrimStartAndEndInline();
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString TrimChar(TCHAR CharacterToTrim, bool* bCharRemoved = nullptr) const;
	FString Reverse() const;
	void ReverseString();

	// Splitting and joining

	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
	// Splits on a case-sensitive delimiter; empty pieces are dropped when InCullEmpty.
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool InCullEmpty = true) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool InCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelim = nullptr, bool InCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty = true) const;

	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		// {"a", "b", "c"} with ", " gives "a, b, c"; an empty range gives an empty string, and a
		// null separator simply joins the elements. Elements go through operator+=, so integers
		// would be appended as single characters; use JoinBy to turn them into text first.
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			// A flag is used rather than testing whether Result is empty, because the first
			// element may itself be empty: {"", "b"} with "," must give ",b".
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Element;
			bFirst = false;
		}
		return Result;
	}
	template <typename RangeType, typename ProjectionType>
	static FString JoinBy(const RangeType& Range, const TCHAR* Separator, ProjectionType Proj)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			// Proj is called once per element, in range order, and may return anything operator+=
			// accepts.
			Result += Proj(Element);
			bFirst = false;
		}
		return Result;
	}

	// Conversion

	bool IsNumeric() const;
	// The first star dereferences this, the second is the string's own operator* that yields the
	// character pointer.
	bool ToBool() const { return FCString::ToBool(**this); }

	static FString Printf(const TCHAR* Fmt, ...) UE_PRINTF_FORMAT(1, 2);
	// Fills "{Name}" or "{0}" from the arguments (see Containers/StringFormatArg.h); a backtick
	// escapes the next brace and an unknown argument is left as written.
	static FString Format(const TCHAR* InFormatString, const FStringFormatNamedArguments& InNamedArguments);
	static FString Format(const TCHAR* InFormatString, const FStringFormatOrderedArguments& InOrderedArguments);
	static FString PrintfVA(const TCHAR* Fmt, va_list Args);
	static FString FromInt(int32 Num);
	// "%f", trailing zeros dropped, then padded to MinFractionalDigits ("1.0", "0.25").
	static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);
	// &C points at one character with no terminator after it, so the counted constructor is
	// required here; the plain pointer constructor would read past C.
	static FString Chr(TCHAR C) { return FString(1, &C); }
	static FString ChrN(int32 NumCharacters, TCHAR C);
	static FString FromBlob(const uint8* SrcBuffer, uint32 SrcSize);
	static bool ToBlob(const FString& Source, uint8* DestBuffer, uint32 DestSize);
	static FString FromHexBlob(const uint8* SrcBuffer, uint32 SrcSize);
	static bool ToHexBlob(const FString& Source, uint8* DestBuffer, uint32 DestSize);

	// Operators. == and < ignore case, matching the engine's string-keyed maps.

	friend FString operator+(const FString& A, const FString& B)
	{
		FString Result(A);
		Result.Data += B.Data;
		return Result;
	}
	// Takes over the left operand's buffer, so in A + "x" + "y" only the first + copies A and the
	// next one appends to the temporary.
	friend FString operator+(FString&& A, const FString& B)
	{
		A.Data += B.Data;
		// A has a name and is therefore an lvalue here; MoveTemp makes the returned string take
		// its buffer instead of copying it.
		return MoveTemp(A);
	}
	friend FString operator+(const FString& A, const TCHAR* B)
	{
		FString Result(A);
		Result += B;
		return Result;
	}
	friend FString operator+(FString&& A, const TCHAR* B)
	{
		A += B;
		return MoveTemp(A);
	}
	friend FString operator+(const TCHAR* A, const FString& B)
	{
		FString Result(A);
		Result.Data += B.Data;
		return Result;
	}
	// Works on a copy of A and leaves the separator handling to operator/=, so both forms of
	// joining follow the same rule.
	friend FString operator/(const FString& A, const TCHAR* B)
	{
		FString Result(A);
		Result /= B;
		return Result;
	}
	friend FString operator/(const FString& A, const FString& B) { return A / *B; }
	friend FString operator/(const TCHAR* A, const FString& B) { return FString(A) / *B; }

	// Comparing lengths first is a cheap way out, and it is valid because ASCII case folding never
	// changes the number of bytes.
	friend bool operator==(const FString& A, const FString& B) { return A.Len() == B.Len() && FCString::Stricmp(*A, *B) == 0; }
	// A null B compares as an empty string, in line with how construction and assignment treat
	// null.
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B ? B : "") == 0; }
	friend bool operator<(const FString& A, const FString& B) { return FCString::Stricmp(*A, *B) < 0; }
	friend bool operator<(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B) < 0; }
	friend bool operator<(const TCHAR* A, const FString& B) { return FCString::Stricmp(A, *B) < 0; }
	// This and the two operators below are derived from operator<, so a change to the ordering
	// there carries over to all of them. Strings that differ only in case are neither less nor
	// greater than each other.
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	friend CORE_API FArchive& operator<<(FArchive& Ar, FString& Str);

private:
	// The only state of the class. It owns the bytes, and the terminator is not part of its size.
	std::string Data;
};

// Case-insensitive, so that it agrees with ==.
CORE_API uint32 GetTypeHash(const FString& Str);

template <>
struct TArchiveMinSize<FString>
{
	static constexpr int64 Value = 4;
};

// Lexical conversions

inline FString LexToString(const FString& Value) { return Value; }
// Moves the buffer out of a temporary, so generic code can call LexToString on a string result
// without paying for a copy.
inline FString LexToString(FString&& Value) { return MoveTemp(Value); }
// Needed even though a pointer converts to FString: without an exact match, overload resolution
// would prefer the built-in pointer-to-bool conversion and turn any text into "true".
inline FString LexToString(const TCHAR* Value) { return FString(Value); }
inline FString LexToString(bool Value) { return Value ? TEXT("true") : TEXT("false"); }
CORE_API FString LexToString(int8 Value);
CORE_API FString LexToString(uint8 Value);
CORE_API FString LexToString(int16 Value);
CORE_API FString LexToString(uint16 Value);
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
// long is a distinct type from int and long long even when the sizes match, so where int64 is long
// long a long argument would be ambiguous without its own overload.
CORE_API FString LexToString(long Value);
CORE_API FString LexToString(unsigned long Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);
// The float is widened to double first. 2.0f prints as "2.000000" and is cut to "2.0"; the widened
// 0.1f is slightly off but still prints as "0.100000" and becomes "0.1".
inline FString LexToSanitizedString(float Value) { return FString::SanitizeFloat(Value); }
inline FString LexToSanitizedString(double Value) { return FString::SanitizeFloat(Value); }

// The result is an out parameter so that its type can select the overload, which a return type
// could not do.
CORE_API void LexFromString(int8& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint8& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int16& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint16& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int64& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint64& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(float& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(double& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(bool& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(FString& OutValue, const TCHAR* Buffer);
// Lets callers pass an FString for any type that has its own const TCHAR* overload. A new type
// must get that overload, because the inner call relies on it being a better match than this
// template.
template <typename T>
void LexFromString(T& OutValue, const FString& Buffer)
{
	LexFromString(OutValue, *Buffer);
}

// Succeeds only when the whole text is a valid value of the type (in range for integers).
CORE_API bool LexTryParseString(int8& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(uint8& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(int16& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(uint16& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(int32& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(int64& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(uint64& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(float& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(double& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(bool& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(FString& OutValue, const TCHAR* Buffer);
// Forwards in the same way as the LexFromString template and has the same requirement; the result
// says whether OutValue can be used.
template <typename T>
bool LexTryParseString(T& OutValue, const FString& Buffer)
{
	return LexTryParseString(OutValue, *Buffer);
}

// Our text is UTF-8 already: these conversions hand the pointer through.
#define TCHAR_TO_UTF8(Str) ((const ANSICHAR*)(Str))
// These macros are plain casts that neither allocate nor convert, so the result lives only as long
// as the argument's buffer. A pointer taken from a temporary string must be used within the same
// full expression.
#define UTF8_TO_TCHAR(Str) ((const TCHAR*)(Str))
#define TCHAR_TO_ANSI(Str) ((const ANSICHAR*)(Str))
#define ANSI_TO_TCHAR(Str) ((const TCHAR*)(Str))

#include "Containers/StringConv.h"
