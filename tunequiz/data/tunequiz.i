     PLATTERAMA I: POP AND ROCK

Here are questions on the pop and
rock music of the fifties to the
nineties: the singers, the bands,
their records and their songs.

Every question has five choices.
Press the number of the one you
think is right. A wrong try costs
25 of the 100 points a question is
worth, so think before you press!

The tune you hear is an old song
from the days of the banjo and the
riverboat. Hum along if you know
it, then press a key to begin.

END
Platterama I
Pop and rock music
Which one is right?
END
The right answer
to the question

END
Who was the Beatles' drummer?
Ringo Starr
Who made the 1971 album 'Imagine'?
John Lennon
Which Beatle formed Wings in 1971?
Paul McCartney
Which Beatle wrote 'Something'?
George Harrison
Which band was called the Fab Four?
The Beatles
Who made the album 'Pet Sounds'?
The Beach Boys
Band of 'The Dark Side of the Moon'?
Pink Floyd
Who made the 1982 album 'Thriller'?
Michael Jackson
Mick Jagger sings with which band?
The Rolling Stones
Freddie Mercury sang in which band?
Queen
Who is Queen's lead guitarist?
Brian May
Who made the 1977 album 'Rumours'?
Fleetwood Mac
Who wrote and sang 'Purple Haze'?
Jimi Hendrix
Who made the 1991 album 'Nevermind'?
Nirvana
Who wrote 'Like a Rolling Stone'?
Bob Dylan
Who won Eurovision with 'Waterloo'?
ABBA
Who had a 1967 hit with 'Respect'?
Aretha Franklin
Which band sang 'Hotel California'?
Eagles
Who recorded 'Stairway to Heaven'?
Led Zeppelin
Bono is the singer of which band?
U2
Sting sang and played bass in?
The Police
Who sang 'Johnny B. Goode' in 1958?
Chuck Berry
Which singer was the Material Girl?
Madonna
Whose 1984 album was 'Purple Rain'?
Prince
Who made 'Born in the U.S.A.'?
Bruce Springsteen
Who sang 'Rocket Man' in 1972?
Elton John
Ziggy Stardust was whose alter ego?
David Bowie
Who sang 'No Woman, No Cry'?
Bob Marley
Who sang lead in the Supremes?
Diana Ross
Who recorded 'My Girl' in 1964?
The Temptations
Paul Simon's partner in a duo?
Art Garfunkel
Pete Townshend played guitar in?
The Who
Guitarist nicknamed 'Slowhand'?
Eric Clapton
Ozzy Osbourne's band of the 1970s?
Black Sabbath
Angus Young plays guitar in?
AC/DC
Who had a 1996 hit with 'Wannabe'?
Spice Girls
Liam and Noel Gallagher's band?
Oasis
Who sang 'I Walk the Line' (1956)?
Johnny Cash
Who wrote and sang 'Jolene'?
Dolly Parton
Who sang 'Heartbreak Hotel' in 1956?
Elvis Presley
Ike Turner's partner in a duo?
Tina Turner
Debbie Harry is the singer of?
Blondie
Who made 'Sweet Child o' Mine'?
Guns N' Roses
Who made 'Smoke on the Water'?
Deep Purple
Barry, Robin and Maurice's group?
Bee Gees
Who was the singer of the Doors?
Jim Morrison
Band of 'Don't Stop Believin''?
Journey
Mark Knopfler led which band?
Dire Straits
Who made 'Tubular Bells' in 1973?
Mike Oldfield
Phil Collins drummed and sang in?
Genesis
Who made 'Losing My Religion'?
R.E.M.
Who made 'What's Going On' (1971)?
Marvin Gaye
Who was the Godfather of Soul?
James Brown
Who had a 1961 hit with 'Crazy'?
Patsy Cline
Who first recorded 'Tutti Frutti'?
Little Richard
Who sang 'Great Balls of Fire'?
Jerry Lee Lewis
Who wrote 'Blue Suede Shoes'?
Carl Perkins
Who sang 'Peggy Sue' (1957)?
Buddy Holly
Who sang 'Oh, Pretty Woman' (1964)?
Roy Orbison
Who sang 'Summertime Blues' (1958)?
Eddie Cochran
Who sang 'La Bamba' (1958)?
Ritchie Valens
Who sang 'Blueberry Hill' (1956)?
Fats Domino
Who sang 'Stand by Me' (1961)?
Ben E. King
Who sang 'Be My Baby' (1963)?
The Ronettes
Levi Stubbs led which Motown group?
Four Tops
Who sang 'Superstition' (1972)?
Stevie Wonder
Singing star of 'The Bodyguard'?
Whitney Houston
Who made 'Tapestry' (1971)?
Carole King
Who sang 'Big Yellow Taxi' (1970)?
Joni Mitchell
Who sang 'American Pie' (1971)?
Don McLean
Who wrote 'Hallelujah' (1984)?
Leonard Cohen
Who sang 'Piano Man' (1973)?
Billy Joel
Who sang 'Brown Eyed Girl' (1967)?
Van Morrison
Who sang 'Walk on the Wild Side'?
Lou Reed
Who sang 'Wuthering Heights' (1978)?
Kate Bush
Who sang 'London Calling' (1979)?
The Clash
Who sang 'Blue Monday' (1983)?
New Order
Who sang 'Time After Time' (1984)?
Cyndi Lauper
Annie Lennox sang in which duo?
Eurythmics
Who sang 'Careless Whisper' (1984)?
George Michael
Who sang 'Africa' (1982)?
Toto
Who sang 'Livin' on a Prayer'?
Bon Jovi
Vince Neil sang in which band?
Mîtley CrÅe
Who sang 'Enter Sandman' (1991)?
Metallica
Who sang 'Creep' (1992)?
Radiohead
Who sang 'Parklife' (1994)?
Blur
Who sang 'Common People' (1995)?
Pulp
Who sang 'Zombie' (1994)?
The Cranberries
Who made 'Jagged Little Pill'?
Alanis Morissette
Who sang 'Army of Me' (1995)?
Bjîrk
Who sang 'Dream On' (1973)?
Aerosmith
Who sang 'Mercedes Benz' (1971)?
Janis Joplin
Who sang 'Bad Moon Rising' (1969)?
Creedence Clearwater Revival
Eric Burdon sang in which band?
The Animals
Who sang 'Waterloo Sunset' (1967)?
The Kinks
END
END
1,1
121,32,108,32,96,64,81,64,81,96,72,32,81,64,96,64
121,96,108,32,96,64,96,64,108,64,121,64,108,192,121,32
108,32,96,64,81,64,81,96,72,32,81,64,96,64,121,96
108,32,96,64,96,64,108,64,108,64,121,192,91,128,91,64
72,128,72,64,81,64,81,64,96,64,121,64,108,192,121,32
108,32,96,64,81,64,81,96,72,32,81,64,96,64,121,96
108,32,96,64,96,64,108,64,108,64,121,256
0,0
