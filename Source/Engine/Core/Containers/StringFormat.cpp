/*
 * Expands "{Name}" placeholders in a pattern. Both FString::Format overloads pass FormatPattern a
 * lambda that looks the placeholder up, one by name and the other by position, and turns the
 * argument it finds into text with ToString. Inserted values are not scanned again, so braces
 * inside an argument stay as they are.
 */
#include "Containers/Map.h"
#include "Containers/StringFormatArg.h"
#include "Containers/UnrealString.h"

FString StringFormat::FormatPattern(const FString& Source, TFunctionRef<bool(const FString& Name, FString& OutValue)> Resolve)
{
	FString Result;
	Result.Reserve(Source.Len());
	for (int32 I = 0; I < Source.Len(); ++I)
	{
		const TCHAR C = Source[I];
		// A backtick before any other character, or at the end of the pattern, is ordinary text
		// and is copied.
		if (C == '`' && I + 1 < Source.Len() && (Source[I + 1] == '{' || Source[I + 1] == '}' || Source[I + 1] == '`'))
		{
			Result.AppendChar(Source[++I]);
			continue;
		}
		int32 End = INDEX_NONE;
		if (C == '{')
		{
			// A second '{' ends the search, so in "{a{0}" the first brace is copied as text and
			// "{0}" is still found when the loop reaches it.
			for (int32 J = I + 1; J < Source.Len() && Source[J] != '{'; ++J)
			{
				if (Source[J] == '}')
				{
					End = J;
					break;
				}
			}
		}
		if (End == INDEX_NONE)
		{
			Result.AppendChar(C);
			continue;
		}
		FString Value;
		Result += Resolve(Source.Mid(I + 1, End - I - 1), Value) ? Value : Source.Mid(I, End - I + 1);
		// The loop's own increment then steps past the closing brace.
		I = End;
	}
	return Result;
}

FString FStringFormatArg::ToString() const
{
	switch (Type)
	{
	case Int: return FString::Printf(TEXT("%lld"), IntValue);
	case UInt: return FString::Printf(TEXT("%llu"), UIntValue);
	case Double: return FString::Printf(TEXT("%f"), DoubleValue);
	case String: return StringValue;
	default: return FString(StringLiteralValue);
	}
}

FString FString::Format(const TCHAR* InFormatString, const FStringFormatNamedArguments& InNamedArguments)
{
	return StringFormat::FormatPattern(FString(InFormatString), [&InNamedArguments](const FString& Name, FString& OutValue) {
		const FStringFormatArg* Arg = InNamedArguments.Find(Name);
		if (Arg)
		{
			OutValue = Arg->ToString();
		}
		return Arg != nullptr;
	});
}

FString FString::Format(const TCHAR* InFormatString, const FStringFormatOrderedArguments& InOrderedArguments)
{
	return StringFormat::FormatPattern(FString(InFormatString), [&InOrderedArguments](const FString& Name, FString& OutValue) {
		int32 Index = 0;
		// Text that is no number and an index outside the array both leave the placeholder in the
		// result.
		if (!LexTryParseString(Index, *Name) || !InOrderedArguments.IsValidIndex(Index))
		{
			return false;
		}
		OutValue = InOrderedArguments[Index].ToString();
		return true;
	});
}
