/*
 * Reads and writes the text form of property values. Readers take a position and return the
 * position after what they read, or null when the text is malformed, so calls can be chained along
 * one buffer. Separators are left for the caller to consume. AppendQuoted is the counterpart of
 * ReadQuoted, and text written by one is restored by the other.
 */
#include "UObject/PropertyText.h"

namespace UE::CoreUObject::PropertyText
{
	static bool IsSpace(TCHAR C)
	{
		return C == TEXT(' ') || C == TEXT('\t') || C == TEXT('\r') || C == TEXT('\n');
	}

	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (Buffer && IsSpace(*Buffer))
		{
			++Buffer;
		}
		return Buffer;
	}

	const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out)
	{
		if (!Buffer || *Buffer != TEXT('"'))
		{
			return nullptr;
		}
		++Buffer;
		// Emptied after the opening quote is confirmed, so Out keeps its contents if the text is
		// not quoted.
		Out.Empty();
		while (*Buffer && *Buffer != TEXT('"'))
		{
			// The run up to the next escape or the closing quote is taken in one append.
			const TCHAR* Run = Buffer;
			while (*Buffer && *Buffer != TEXT('"') && *Buffer != TEXT('\\'))
			{
				++Buffer;
			}
			Out.AppendChars(Run, int32(Buffer - Run));
			if (*Buffer != TEXT('\\'))
			{
				// The run ended at a quote or at the end of the text; the outer condition then
				// stops the loop.
				continue;
			}
			if (Buffer[1])
			{
				++Buffer;
				switch (*Buffer)
				{
				case TEXT('n'):
					Out += TEXT('\n');
					break;
				case TEXT('t'):
					Out += TEXT('\t');
					break;
				default:
					// Other escaped characters stand for themselves, which covers \" and \\.
					Out += *Buffer;
					break;
				}
				++Buffer;
				continue;
			}
			// A backslash that ends the text stands for itself.
			Out += *Buffer++;
		}
		if (*Buffer != TEXT('"'))
		{
			// The closing quote is missing. Out already holds the partial text and should not be
			// used.
			return nullptr;
		}
		return Buffer + 1;
	}

	const TCHAR* FindTokenEnd(const TCHAR* Buffer, bool bStopAtEquals)
	{
		// For "A=1,B" this stops at the comma, or at the equals sign when bStopAtEquals is set.
		while (*Buffer && !IsSpace(*Buffer) && *Buffer != TEXT(',') && *Buffer != TEXT(')') && !(bStopAtEquals && *Buffer == TEXT('=')))
		{
			++Buffer;
		}
		return Buffer;
	}

	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bStopAtEquals)
	{
		const TCHAR* End = FindTokenEnd(Buffer, bStopAtEquals);
		Out.Empty();
		Out.AppendChars(Buffer, int32(End - Buffer));
		return End;
	}

	const TCHAR* ReadValueText(const TCHAR* Buffer, FString& Out)
	{
		// Null passes through SkipWhitespace but is read on the next line, so Buffer must not be
		// null.
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT('"'))
		{
			return ReadQuoted(Buffer, Out);
		}
		// Text starting with a comma or closing bracket gives an empty Out and a non-null result.
		return ReadToken(Buffer, Out);
	}

	const TCHAR* SkipValue(const TCHAR* Buffer)
	{
		int32 Depth = 0;
		while (*Buffer)
		{
			if (*Buffer == TEXT('"'))
			{
				// Quoted text is skipped whole, so brackets and commas inside it are not counted.
				FString Ignored;
				const TCHAR* After = ReadQuoted(Buffer, Ignored);
				if (!After)
				{
					return nullptr;
				}
				Buffer = After;
				continue;
			}
			if (*Buffer == TEXT('('))
			{
				++Depth;
			}
			else if (*Buffer == TEXT(')'))
			{
				// This bracket closes a list opened before Buffer, so it ends the value and stays
				// unread.
				if (Depth == 0)
				{
					break;
				}
				--Depth;
			}
			else if (*Buffer == TEXT(',') && Depth == 0)
			{
				break;
			}
			++Buffer;
		}
		// "(1,2),3" stops at the second comma with depth 0; "(1,2" ends at depth 1 and gives null.
		return Depth == 0 ? Buffer : nullptr;
	}

	void AppendQuoted(FString& Out, const FString& Value)
	{
		Out += TEXT('"');
		for (int32 Index = 0; Index < Value.Len(); ++Index)
		{
			const TCHAR C = Value[Index];
			if (C == TEXT('"') || C == TEXT('\\'))
			{
				Out += TEXT('\\');
				Out += C;
			}
			else if (C == TEXT('\n'))
			{
				// Keeps the value on one line; ReadQuoted turns the pair back into a newline.
				Out += TEXT("\\n");
			}
			else
			{
				Out += C;
			}
		}
		Out += TEXT('"');
	}
}
