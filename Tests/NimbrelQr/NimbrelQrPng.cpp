// Writes the account-link QR image of a text as a PNG, so an independent decoder can read it
// back. Usage: NimbrelQrPng <out.png> [text]; prints the image's size in pixels.

#include <png.h>

#include <cstdio>
#include <vector>

#include "NimbrelAuthInterface.h"

namespace
{
// Each pixel of the image becomes Scale x Scale pixels, so decoders see whole modules.
constexpr uint32 Scale = 8;

bool WritePng(const char* Path, const TArray<uint8>& Pixels, uint32 Size)
{
	FILE* File = std::fopen(Path, "wb");
	if (File == nullptr)
	{
		return false;
	}
	png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop Info = Png != nullptr ? png_create_info_struct(Png) : nullptr;
	if (Info == nullptr || setjmp(png_jmpbuf(Png)))
	{
		png_destroy_write_struct(&Png, &Info);
		std::fclose(File);
		return false;
	}
	const uint32 Side = Size * Scale;
	png_init_io(Png, File);
	png_set_IHDR(Png, Info, Side, Side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(Png, Info);
	std::vector<png_byte> Row(Side * 4);
	for (uint32 Y = 0; Y < Side; ++Y)
	{
		for (uint32 X = 0; X < Side; ++X)
		{
			const uint8* Pixel = &Pixels[((Y / Scale) * Size + X / Scale) * 4];
			for (int Channel = 0; Channel < 4; ++Channel)
			{
				Row[X * 4 + Channel] = Pixel[Channel];
			}
		}
		png_write_row(Png, Row.data());
	}
	png_write_end(Png, nullptr);
	png_destroy_write_struct(&Png, &Info);
	return std::fclose(File) == 0;
}
}

int main(int ArgCount, char** Args)
{
	if (ArgCount < 2)
	{
		std::fprintf(stderr, "usage: %s <out.png> [text]\n", Args[0]);
		return 2;
	}
	Nimbrel::FAuthInterface Auth(nullptr);
	uint32 Size = 0;
	TArray<uint8> Pixels;
	if (!Auth.GetQRCodeARGB(FString(ArgCount > 2 ? Args[2] : ""), Size, Pixels))
	{
		std::fprintf(stderr, "the text does not fit a QR code\n");
		return 1;
	}
	if (!WritePng(Args[1], Pixels, Size))
	{
		std::fprintf(stderr, "cannot write %s\n", Args[1]);
		return 1;
	}
	std::printf("%u\n", Size);
	return 0;
}
