/*
 * Loads and saves whole files, and converts between file bytes and the UTF-8 bytes that an FString
 * holds here. Loads read all bytes into an array, then pick a decoder by the byte-order mark.
 * Saves funnel into the raw-pointer SaveArrayToFile, which writes a temporary file and moves it
 * over the target. Text saves encode the string first, and line arrays are joined before that. The
 * one piece of shared state is the counter used in temporary names.
 */
#include "Misc/FileHelper.h"

#include "HAL/PlatformProcess.h"
#include "HAL/ThreadSafeCounter.h"
#include "Serialization/Archive.h"

#include <memory>

namespace
{
	FThreadSafeCounter GTempFileCounter;

	// Picks the shortest UTF-8 form by range, six bits to each trailing byte. For example, 0x20AC
	// takes three bytes: E2 82 AC.
	void AppendUtf8(TArray<uint8>& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out.Add((uint8)CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Out.Add((uint8)(0xC0 | (CodePoint >> 6)));
			Out.Add((uint8)(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			Out.Add((uint8)(0xE0 | (CodePoint >> 12)));
			Out.Add((uint8)(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.Add((uint8)(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			Out.Add((uint8)(0xF0 | (CodePoint >> 18)));
			Out.Add((uint8)(0x80 | ((CodePoint >> 12) & 0x3F)));
			Out.Add((uint8)(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.Add((uint8)(0x80 | (CodePoint & 0x3F)));
		}
	}

	FString Utf16ToString(const uint8* Buffer, int32 Size, bool bBigEndian)
	{
		TArray<uint8> Utf8;
		// An odd last byte is half a unit and is dropped by the division.
		const int32 Count = Size / 2;
		auto Unit = [Buffer, bBigEndian](int32 I) { return bBigEndian ? (uint32)((Buffer[2 * I] << 8) | Buffer[2 * I + 1]) : (uint32)(Buffer[2 * I] | (Buffer[2 * I + 1] << 8)); };
		for (int32 I = 0; I < Count; ++I)
		{
			uint32 CodePoint = Unit(I);
			if (CodePoint >= 0xD800 && CodePoint < 0xDC00 && I + 1 < Count && Unit(I + 1) >= 0xDC00 && Unit(I + 1) < 0xE000)
			{
				// Each half of the pair carries ten bits above 0x10000. D83D DE00 gives 0x10000 +
				// 0xF400 + 0x200 = 0x1F600. The second unit is consumed here, so the loop must
				// skip it.
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Unit(I + 1) - 0xDC00);
				++I;
			}
			else if (CodePoint >= 0xD800 && CodePoint < 0xE000)
			{
				// An unpaired surrogate becomes the replacement character.
				CodePoint = 0xFFFD;
			}
			AppendUtf8(Utf8, CodePoint);
		}
		return FString(Utf8.Num(), (const TCHAR*)Utf8.GetData());
	}

	void AppendUtf16(TArray<uint8>& Out, const FString& Text)
	{
		const uint8* S = (const uint8*)*Text;
		const int32 Len = Text.Len();
		auto Put = [&Out](uint32 Unit) { Out.Add((uint8)(Unit & 0xFF)); Out.Add((uint8)(Unit >> 8)); };
		for (int32 I = 0; I < Len;)
		{
			uint32 CodePoint = S[I];
			// The lead byte tells how many trailing bytes follow, and the mask below strips its
			// length bits. E2 82 AC has two, giving 0x20AC.
			int32 Extra = CodePoint >= 0xF0 ? 3 : CodePoint >= 0xE0 ? 2 : CodePoint >= 0xC0 ? 1 : 0;
			CodePoint &= Extra == 3 ? 0x07 : Extra == 2 ? 0x0F : Extra == 1 ? 0x1F : 0x7F;
			++I;
			// The bound on Len stops a sequence cut off at the end of the text from reading past
			// it.
			for (; Extra > 0 && I < Len; --Extra, ++I)
			{
				CodePoint = (CodePoint << 6) | (S[I] & 0x3F);
			}
			if (CodePoint >= 0x10000)
			{
				// Splits the 20 bits left after the subtraction into a high and a low surrogate:
				// 0x1F600 becomes 0xF600, then D83D DE00.
				CodePoint -= 0x10000;
				Put(0xD800 + (CodePoint >> 10));
				Put(0xDC00 + (CodePoint & 0x3FF));
			}
			else
			{
				Put(CodePoint);
			}
		}
	}

	TArray<uint8> EncodeString(const FString& String, FFileHelper::EEncodingOptions Encoding)
	{
		TArray<uint8> Bytes;
		switch (Encoding)
		{
		case FFileHelper::EEncodingOptions::ForceUnicode:
			Bytes.Add(0xFF);
			Bytes.Add(0xFE);
			AppendUtf16(Bytes, String);
			return Bytes;
		case FFileHelper::EEncodingOptions::ForceUTF8:
			Bytes.Add(0xEF);
			Bytes.Add(0xBB);
			Bytes.Add(0xBF);
			break;
		// The remaining options, ForceAnsi included, write the string's bytes unchanged and
		// without a mark.
		default:
			break;
		}
		Bytes.Append((const uint8*)*String, String.Len());
		return Bytes;
	}

	// The temporary file lives in the target's folder so the final rename never crosses disks.
	FString TempFilenameFor(const TCHAR* Filename)
	{
		// The process id separates running processes and the atomic counter separates threads, so
		// two saves of one target at the same time do not share a temporary file.
		return FString::Printf(TEXT("%s.tmp%u_%d"), Filename, FPlatformProcess::GetCurrentProcessId(), GTempFileCounter.Increment());
	}

	bool WriteWhole(IFileManager& FileManager, const TCHAR* Filename, const uint8* Data, int64 Size)
	{
		std::unique_ptr<FArchive> Writer(FileManager.CreateFileWriter(Filename, FILEWRITE_None));
		if (!Writer)
		{
			return false;
		}
		if (Size > 0)
		{
			Writer->Serialize(const_cast<uint8*>(Data), Size);
		}
		// Close comes before the verdict because buffered bytes may only fail to reach the file at
		// that point.
		const bool bClosed = Writer->Close();
		return bClosed && !Writer->IsError();
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	std::unique_ptr<FArchive> Reader(IFileManager::Get().CreateFileReader(Filename, Flags));
	if (!Reader)
	{
		return false;
	}
	const int64 Size = Reader->TotalSize();
	// The array counts its elements in int32, so a larger file is refused before the cast below
	// could cut its size.
	if (Size < 0 || Size > (int64)MAX_int32)
	{
		return false;
	}
	// Reading into a local array keeps Result as it was when the load fails.
	TArray<uint8> Bytes;
	Bytes.SetNumUninitialized((int32)Size);
	Reader->Serialize(Bytes.GetData(), Size);
	const bool bOk = Reader->Close();
	if (!bOk)
	{
		return false;
	}
	Result = MoveTemp(Bytes);
	return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	// The Size tests come first so that short or empty buffers are never indexed out of range. The
	// mark itself is left out of the result.
	if (Size >= 2 && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
	{
		Result = Utf16ToString(Buffer + 2, Size - 2, false);
	}
	else if (Size >= 2 && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
	{
		Result = Utf16ToString(Buffer + 2, Size - 2, true);
	}
	else if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		Result = FString(Size - 3, (const TCHAR*)Buffer + 3);
	}
	else
	{
		Result = FString(Size, (const TCHAR*)Buffer);
	}
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, ReadFlags))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Result.Reset();
	FString Line;
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		const TCHAR C = Text[I];
		// A '\r' is dropped only directly before '\n', and a lone one stays in its line.
		// "a\r\n\nb" gives "a", "" and "b".
		if (C == '\n')
		{
			Result.Add(Line);
			Line.Empty();
		}
		else if (!(C == '\r' && I + 1 < Text.Len() && Text[I + 1] == '\n'))
		{
			Line.AppendChar(C);
		}
	}
	// Keeps a last line that has no line break. An empty file gives an empty array.
	if (!Line.IsEmpty())
	{
		Result.Add(Line);
	}
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	return SaveArrayToFile(Array.GetData(), Array.Num(), Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveArrayToFile(const uint8* Data, int64 Size, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	if (!Filename || !*Filename || !FileManager || Size < 0)
	{
		return false;
	}
	if ((WriteFlags & FILEWRITE_NoReplaceExisting) && FileManager->FileExists(Filename))
	{
		return false;
	}
	TArray<uint8> Appended;
	if (WriteFlags & FILEWRITE_Append)
	{
		// Appending rewrites the whole file so the old content is never half-replaced.
		if (FileManager->FileExists(Filename) && !LoadFileToArray(Appended, Filename))
		{
			return false;
		}
		Appended.Append(Data, (int32)Size);
		// From here the merged bytes are what gets written, so Data and Size must both switch to
		// the array, after the append that may reallocate it.
		Data = Appended.GetData();
		Size = Appended.Num();
	}
	const FString TempFilename = TempFilenameFor(Filename);
	// The move runs only after a complete write and close, so a failed write never touches the
	// target. Either failure removes the temporary file.
	if (!WriteWhole(*FileManager, *TempFilename, Data, Size) || !FileManager->Move(Filename, *TempFilename, true, true))
	{
		FileManager->Delete(*TempFilename, false, true, true);
		return false;
	}
	return true;
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	const TArray<uint8> Bytes = EncodeString(String, EncodingOptions);
	return SaveArrayToFile(Bytes, Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	FString Text;
	for (const FString& Line : Lines)
	{
		Text += Line;
		// The last line gets a break too, which LoadFileToStringArray does not turn into an extra
		// entry.
		Text += TEXT("\n");
	}
	return SaveStringToFile(Text, Filename, EncodingOptions, FileManager, WriteFlags);
}
