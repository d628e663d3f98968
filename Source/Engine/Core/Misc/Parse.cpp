#include "Misc/Parse.h"

#include "Misc/Guid.h"
#include "UObject/NameTypes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
	TCHAR FoldCase(TCHAR C)
	{
		return (C >= 'A' && C <= 'Z') ? (TCHAR)(C - 'A' + 'a') : C;
	}

	bool IsBlank(TCHAR C)
	{
		return C == ' ' || C == '\t' || C == '\r' || C == '\n';
	}

	bool IsWordChar(TCHAR C)
	{
		return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_';
	}

	bool StartsWithNoCase(const TCHAR* Str, const TCHAR* Prefix, SIZE_T PrefixLen)
	{
		for (SIZE_T I = 0; I < PrefixLen; ++I)
		{
			if (Str[I] == 0 || FoldCase(Str[I]) != FoldCase(Prefix[I]))
			{
				return false;
			}
		}
		return true;
	}

	// Case-insensitive search that does not look inside double-quoted text.
	const TCHAR* FindOutsideQuotes(const TCHAR* Stream, const TCHAR* Match)
	{
		const SIZE_T MatchLen = std::strlen(Match);
		if (!Stream || MatchLen == 0)
		{
			return nullptr;
		}
		bool bInQuotes = false;
		for (const TCHAR* P = Stream; *P; ++P)
		{
			if (*P == '"')
			{
				bInQuotes = !bInQuotes;
			}
			if (!bInQuotes && StartsWithNoCase(P, Match, MatchLen))
			{
				return P;
			}
		}
		return nullptr;
	}

	// The text after Match, or null when Match is absent.
	const TCHAR* ValueStart(const TCHAR* Stream, const TCHAR* Match)
	{
		const TCHAR* Found = FindOutsideQuotes(Stream, Match);
		return Found ? Found + std::strlen(Match) : nullptr;
	}

	template <typename T>
	bool ParseSigned(const TCHAR* Stream, const TCHAR* Match, T& Out)
	{
		const TCHAR* Start = ValueStart(Stream, Match);
		if (!Start)
		{
			return false;
		}
		Out = (T)std::strtoll(Start, nullptr, 10);
		return true;
	}

	template <typename T>
	bool ParseUnsigned(const TCHAR* Stream, const TCHAR* Match, T& Out)
	{
		const TCHAR* Start = ValueStart(Stream, Match);
		if (!Start)
		{
			return false;
		}
		Out = (T)std::strtoull(Start, nullptr, 10);
		return true;
	}

	bool TextToBool(const FString& Text)
	{
		const TCHAR* S = *Text;
		if (strcasecmp(S, "true") == 0 || strcasecmp(S, "yes") == 0 || strcasecmp(S, "on") == 0)
		{
			return true;
		}
		if (strcasecmp(S, "false") == 0 || strcasecmp(S, "no") == 0 || strcasecmp(S, "off") == 0)
		{
			return false;
		}
		return std::atoi(S) != 0;
	}
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	const TCHAR* Start = ValueStart(Stream, Match);
	if (!Start)
	{
		return false;
	}
	Value.Empty();
	if (*Start == '"')
	{
		// A quoted value runs to the closing quote and may hold blanks and separators.
		for (const TCHAR* P = Start + 1; *P && *P != '"'; ++P)
		{
			Value.AppendChar(*P);
		}
		return true;
	}
	for (const TCHAR* P = Start; *P && !IsBlank(*P); ++P)
	{
		if (bShouldStopOnSeparator && (*P == ',' || *P == ')'))
		{
			break;
		}
		Value.AppendChar(*P);
	}
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FName& Name)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	Name = FName(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value) { return ParseSigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value) { return ParseSigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int16& Value) { return ParseSigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int8& Value) { return ParseSigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value) { return ParseUnsigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint64& Value) { return ParseUnsigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint16& Value) { return ParseUnsigned(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint8& Value) { return ParseUnsigned(Stream, Match, Value); }

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	const TCHAR* Start = ValueStart(Stream, Match);
	if (!Start)
	{
		return false;
	}
	Value = std::strtof(Start, nullptr);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
	const TCHAR* Start = ValueStart(Stream, Match);
	if (!Start)
	{
		return false;
	}
	Value = std::strtod(Start, nullptr);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, bool& Value)
{
	return Bool(Stream, Match, Value);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FGuid& Guid)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	return FGuid::Parse(Text, Guid);
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OnOff = TextToBool(Text);
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	const SIZE_T ParamLen = std::strlen(Param);
	if (!Stream || ParamLen == 0)
	{
		return false;
	}
	for (const TCHAR* P = Stream + 1; *P; ++P)
	{
		if ((P[-1] == '-' || P[-1] == '/') && StartsWithNoCase(P, Param, ParamLen))
		{
			const TCHAR End = P[ParamLen];
			const bool bStartsWord = P - 1 == Stream || IsBlank(P[-2]);
			if (bStartsWord && (End == 0 || IsBlank(End)))
			{
				return true;
			}
		}
	}
	return false;
}

bool FParse::Token(const TCHAR*& Str, FString& Arg, bool bUseEscape)
{
	Arg.Empty();
	while (IsBlank(*Str))
	{
		++Str;
	}
	if (*Str == '"')
	{
		++Str;
		while (*Str && *Str != '"')
		{
			TCHAR C = *Str++;
			if (C == '\\' && bUseEscape)
			{
				C = *Str;
				if (!C)
				{
					break;
				}
				++Str;
			}
			Arg.AppendChar(C);
		}
		if (*Str == '"')
		{
			++Str;
		}
		return true;
	}
	// Unquoted: a quoted part inside the token (-Arg="a b") stays intact, quotes included.
	bool bInQuote = false;
	while (*Str && (bInQuote || !IsBlank(*Str)))
	{
		const TCHAR C = *Str++;
		if (C == '\\' && bUseEscape && bInQuote && *Str)
		{
			Arg.AppendChar(C);
			Arg.AppendChar(*Str++);
			continue;
		}
		if (C == '"')
		{
			bInQuote = !bInQuote;
		}
		Arg.AppendChar(C);
	}
	return Arg.Len() > 0;
}

FString FParse::Token(const TCHAR*& Str, bool bUseEscape)
{
	FString Arg;
	Token(Str, Arg, bUseEscape);
	return Arg;
}

bool FParse::Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution)
{
	while (**Stream == ' ' || **Stream == '\t')
	{
		++*Stream;
	}
	const SIZE_T MatchLen = std::strlen(Match);
	if (!StartsWithNoCase(*Stream, Match, MatchLen))
	{
		return false;
	}
	const TCHAR Next = (*Stream)[MatchLen];
	if (IsWordChar(Next) || Next == '.')
	{
		return false;
	}
	*Stream += MatchLen;
	while (**Stream == ' ' || **Stream == '\t')
	{
		++*Stream;
	}
	return true;
}

bool FParse::Line(const TCHAR** Stream, FString& Result, bool bExact)
{
	Result.Empty();
	bool bGotStream = false;
	bool bInQuotes = false;
	bool bInComment = false;
	while (**Stream && **Stream != '\n' && **Stream != '\r')
	{
		const TCHAR C = **Stream;
		if (!bInQuotes && !bExact && C == '/' && (*Stream)[1] == '/')
		{
			bInComment = true;
		}
		if (C == '"')
		{
			bInQuotes = !bInQuotes;
		}
		if (!bInComment)
		{
			Result.AppendChar(C);
		}
		bGotStream = true;
		++*Stream;
	}
	if (**Stream == '\r')
	{
		++*Stream;
	}
	if (**Stream == '\n')
	{
		++*Stream;
	}
	return **Stream != 0 || bGotStream;
}

uint32 FParse::HexNumber(const TCHAR* HexString)
{
	if (HexString[0] == '0' && (HexString[1] == 'x' || HexString[1] == 'X'))
	{
		HexString += 2;
	}
	return (uint32)std::strtoul(HexString, nullptr, 16);
}
