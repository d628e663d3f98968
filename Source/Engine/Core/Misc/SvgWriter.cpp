/*
 * Builds an SVG document as one growing string, in call order. The constructor writes the root tag
 * and title, the drawing calls append lines indented by Depth, and Finish closes what is open.
 * Nothing already written is revisited, so groups must be opened and closed in nesting order and
 * content must be added before Finish. Save finishes the document and puts it on disk.
 */
#include "Misc/SvgWriter.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

FSvgWriter::FSvgWriter(float Width, float Height, const FString& Title)
{
	Out = TEXT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
	Out += FString::Printf(TEXT("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%s\" height=\"%s\" viewBox=\"0 0 %s %s\">\n"), *Number(Width),
		*Number(Height), *Number(Width), *Number(Height));
	Out += FString::Printf(TEXT("  <title>%s</title>\n"), *Escape(Title));
}

// Rounds to two decimals, so 3.14159 gives "3.14".
FString FSvgWriter::Number(double Value)
{
	// A value that is not finite would make the document unreadable: it is drawn at 0.
	if (!FMath::IsFinite(Value))
	{
		Value = 0.0;
	}
	FString Text = FString::Printf(TEXT("%.2f"), Value);
	// A small negative such as -0.001 rounds to "-0.00"; dropping the sign gives zero a single
	// spelling.
	if (Text == TEXT("-0.00"))
	{
		Text = TEXT("0.00");
	}
	return Text;
}

// Works one character at a time on the source, so an ampersand it has just produced is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c".
FString FSvgWriter::Escape(const FString& Text)
{
	FString Escaped;
	Escaped.Reserve(Text.Len());
	for (const TCHAR Char : Text)
	{
		switch (Char)
		{
		case TEXT('&'): Escaped += TEXT("&amp;"); break;
		case TEXT('<'): Escaped += TEXT("&lt;"); break;
		case TEXT('>'): Escaped += TEXT("&gt;"); break;
		case TEXT('"'): Escaped += TEXT("&quot;"); break;
		case TEXT('\''): Escaped += TEXT("&apos;"); break;
		default:
			// Control characters other than tab and line breaks are not allowed in XML 1.0. Text is
			// UTF-8, whose bytes past ASCII read negative as a signed char: they are kept.
			if (static_cast<unsigned char>(Char) >= 0x20 || Char == TEXT('\t') || Char == TEXT('\n') || Char == TEXT('\r'))
			{
				Escaped.AppendChar(Char);
			}
			break;
		}
	}
	return Escaped;
}

void FSvgWriter::Indent()
{
	for (int32 Level = 0; Level < Depth; ++Level)
	{
		Out += TEXT("  ");
	}
}

// Only values are escaped. Keys go out as given, so callers must pass valid, distinct XML
// attribute names.
void FSvgWriter::WriteAttributes(const FAttributes& Attributes)
{
	for (const TPair<FString, FString>& Attribute : Attributes)
	{
		Out += FString::Printf(TEXT(" %s=\"%s\""), *Attribute.Key, *Escape(Attribute.Value));
	}
}

void FSvgWriter::BeginGroup(const FAttributes& Attributes)
{
	Indent();
	Out += TEXT("<g");
	WriteAttributes(Attributes);
	Out += TEXT(">\n");
	// Raised after the tag is written, so the group's children sit one level deeper than the tag
	// itself.
	++Depth;
}

void FSvgWriter::EndGroup()
{
	// Level 1 is the root element, which Finish closes; a surplus EndGroup is ignored.
	if (Depth <= 1)
	{
		return;
	}
	// Lowered before indenting, so the closing tag lines up with its opening tag.
	--Depth;
	Indent();
	Out += TEXT("</g>\n");
}

void FSvgWriter::Element(const TCHAR* Name, const FAttributes& Attributes)
{
	Indent();
	Out += FString::Printf(TEXT("<%s"), Name);
	WriteAttributes(Attributes);
	Out += TEXT("/>\n");
}

void FSvgWriter::Text(const FAttributes& Attributes, const FString& Text)
{
	Indent();
	Out += TEXT("<text");
	WriteAttributes(Attributes);
	Out += FString::Printf(TEXT(">%s</text>\n"), *Escape(Text));
}

FString FSvgWriter::Finish()
{
	// The flag makes repeated calls return the same text, so Save can follow an explicit Finish
	// without a second closing tag.
	if (!bFinished)
	{
		while (Depth > 1)
		{
			EndGroup();
		}
		Out += TEXT("</svg>\n");
		bFinished = true;
	}
	return Out;
}

bool FSvgWriter::Save(const FString& Path, FString& OutError)
{
	const FString Document = Finish();
	IFileManager& Files = IFileManager::Get();
	const FString Directory = FPaths::GetPath(Path);
	// A bare file name has no folder part, so there is nothing to create.
	if (!Directory.IsEmpty() && !Files.DirectoryExists(*Directory) && !Files.MakeDirectory(*Directory, true))
	{
		OutError = FString::Printf(TEXT("cannot make the folder %s"), *Directory);
		return false;
	}
	// A reader never sees half a picture: written beside it, then renamed over it.
	const FString Temp = Path + TEXT(".tmp");
	if (!FFileHelper::SaveStringToFile(Document, *Temp, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		OutError = FString::Printf(TEXT("cannot write %s"), *Temp);
		return false;
	}
	if (!Files.Move(*Path, *Temp, true))
	{
		// The old picture was not replaced, so only the temporary file is cleaned up.
		Files.Delete(*Temp);
		OutError = FString::Printf(TEXT("cannot rename %s to %s"), *Temp, *Path);
		return false;
	}
	return true;
}
